// One run's windows: made, wired to each other and to the commands, loaded as the program starts them,
// and destroyed the last loaded first. The program and the window tests start and end a run through it.
#pragma once

#include "shell/Forms.h"

namespace app {

class Session final {
public:
    // Loads the ruler (which has the dialogs loaded) and shows it.
    explicit Session(rules::Orientation orientation);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    Forms forms;

private:
    void loadDialogs();
    void wireRuler();
    void wireDialog();
    void wireEditor();
};

} // namespace app
