// The dump's text: the model printed in the text style.
#include "tools/dump/dump_text.h"

#include "tools/dump/printer.h"

#include <sstream>

namespace qorrcja::dump {

void WriteText(ByteView file, std::ostream& out)
{
    TextStyle style(out);
    PrintModel(file, style);
}

std::string DumpText(ByteView file)
{
    std::ostringstream out;
    WriteText(file, out);
    return out.str();
}

}  // namespace qorrcja::dump
