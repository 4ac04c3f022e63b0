// The preview kept running between requests (tools/qorrcja/preview/warm.py
// starts it): with --serve, preview.exe takes one request a line on standard
// input, the arguments of one run (LIBRARY OUTDIR [OPTION...]) separated by
// tabs, in UTF-8, renders it as a run of its own would, and answers on
// standard output with the line "served STATUS" once every file of the
// request is written. A request then costs the dialog manager's time, not
// Wine's start. Each request names its own --fonts and --resources tables,
// which replace the last request's. Without --serve, one run with the
// arguments given.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// One run of the preview (preview.cpp), with its arguments as wmain has
// them; it leaves no window or library loaded behind.
int PreviewRun(int argc, wchar_t** argv);

namespace {

std::wstring FromUtf8(const std::string& s)
{
    if (s.empty())
        return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), &w[0], n);
    return w;
}

// Reads a line from standard input (without its line end); false at the end
// of the input, when whoever sent the requests has gone.
bool ReadLine(std::string& line)
{
    line.clear();
    int c;
    while ((c = fgetc(stdin)) != EOF) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(char(c));
    }
    return !line.empty();
}

int Serve(wchar_t* program)
{
    std::string line;
    while (ReadLine(line)) {
        std::vector<std::wstring> words{program};
        size_t start = 0;
        for (;;) {
            size_t tab = line.find('\t', start);
            words.push_back(FromUtf8(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        std::vector<wchar_t*> argv;
        for (std::wstring& w : words)
            argv.push_back(&w[0]);
        argv.push_back(nullptr);
        int status;
        try {
            status = PreviewRun(int(words.size()), argv.data());
        } catch (const std::exception& e) {
            fprintf(stderr, "preview.exe: %s\n", e.what());
            status = 1;
        }
        fflush(stderr);
        printf("served %d\n", status);
        fflush(stdout);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && wcscmp(argv[1], L"--serve") == 0)
        return Serve(argv[0]);
    return PreviewRun(argc, argv);
}
