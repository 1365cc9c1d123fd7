// The windows of one run and the state they share, handed to each window at start-up.
#pragma once

#include "platform/TrayIcon.h"
#include "state/Module1.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class Form2;
class Form3;
class Form4;

struct Forms {
    Module1 state;
    Form3 *form3 = nullptr;
    Form2 *form2 = nullptr;
    Form4 *form4 = nullptr;
    // Every loaded window in the order it was loaded; the exit unloads them from the last one back.
    std::vector<QPointer<QWidget>> loaded;
    QPointer<platform::TrayIcon> tray; // a child of the ruler window
};
