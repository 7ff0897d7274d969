#pragma once
// `answer`: queued answers for message boxes, file dialogs and pop-up menus.
#include <kxplatform/ScriptedDialogs.h>

#include <string>
#include <vector>

namespace kxhost::app {

// answer ok|yes|no|cancel ..., answer file PATH|cancel, answer menu ID.
void QueueAnswers(kx::test::ScriptedDialogs& dialogs, const std::vector<std::string>& words);

}  // namespace kxhost::app
