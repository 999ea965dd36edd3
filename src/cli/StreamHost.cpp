#include "cli/StreamHost.h"

#include "platform/StartProgram.h"
#include "text/Utf.h"

#include <cstdio>

namespace {

void Line(const std::u16string& text) {
    std::string utf8 = ToUtf8(text);
    // A message box text may hold CR LF pairs: one line break each is enough on a terminal.
    std::string out;
    for (char c : utf8)
        if (c != '\r')
            out += c;
    std::fprintf(stderr, "%s\n", out.c_str());
}

} // namespace

bool StreamHost::AskYesNo(const std::u16string& title, const std::u16string& text) {
    Line(title + u": " + text);
    Line(answerYes ? u"Yes" : u"No");
    return answerYes;
}

void StreamHost::ShowMessage(const std::u16string& text) {
    Line(text);
}

void StreamHost::SetStatus(const std::u16string& text) {
    if (!text.empty())
        Line(text);
}

void StreamHost::ReportProgress(int done, int total) {
    if (showProgress)
        std::fprintf(stderr, "progress %d/%d\n", done, total);
}

bool StreamHost::StartProgram(const std::filesystem::path& program) {
    return StartProgramDirectly(program);
}
