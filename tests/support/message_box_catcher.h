// Catching the message boxes a test's own thread shows, reading each as the
// user sees it (components/message_box.h) and pressing OK.
#pragma once

#include "components/message_box.h"

#include <windows.h>

#include <string>
#include <vector>

namespace qorrcja {

// A message box as the user saw it.
using CaughtBox = MessageBoxContents;

// Catches every message box the calling thread shows while it lives: a
// thread hook reads the box once it is initialised (whether or not it becomes
// the active window) and then presses OK.
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return boxes_; }
    void Add(const CaughtBox& box) { boxes_.push_back(box); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    DWORD thread_ = 0;
    HHOOK hook_ = nullptr;
    MessageBoxCatcher* previous_ = nullptr;
    std::vector<CaughtBox> boxes_;
};

}  // namespace qorrcja
