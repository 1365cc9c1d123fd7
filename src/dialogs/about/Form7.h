// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the title, the icon, the executable's name with the version, and the contact address.
#pragma once

#include <QDialog>
#include <QMargins>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class Desktop;
}

class Form7 final : public QDialog {
    Q_OBJECT
public:
    // Everything is filled in here: the box is built afresh for each showing and shown modally with exec().
    // The version line names executablePath's file. The desktop outlives the box.
    Form7(platform::Desktop &desktop, const QString &executablePath, QWidget *parent = nullptr);
    ~Form7() override;

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;        // the application title
    QLabel *Label4 = nullptr;        // the version line
    QLabel *Label3 = nullptr;        // the notice line
    QLabel *Label2 = nullptr;        // "E-mail:"
    QLineEdit *Text1 = nullptr;      // the contact address, selectable and copyable
    QFrame *Line1 = nullptr;         // the etched separator; its sunken shadow stands for the design's Line2 as well
    QPushButton *Command1 = nullptr; // "ОК"

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    platform::Desktop &m_desktop;

    void buildControls(const QString &executablePath);
    void centreOnScreen();
    void wire();

    // The window manager's frame round the box, once it has told it, and whether the box stands centred
    // by it.
    QMargins m_frame;
    bool m_frameKnown = false;
    bool m_centredByFrame = false;
};
