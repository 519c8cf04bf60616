#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace velmora {

// The open "continue where you left off?" question: what it shows and what each answer runs.
struct ContinueQuestion
{
    QString label;
    std::chrono::seconds position{0};
    std::function<void()> onContinue;
    std::function<void()> onRestart;
};

} // namespace velmora
