// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The mark editor: a small modal dialog in which one mark's value is typed.
#pragma once

#include "dialogs/mark_editor/MarkEditor.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
struct Module1;
namespace platform {
class Desktop;
}

class Form4 final : public QDialog, public MarkEditor {
    Q_OBJECT
public:
    // The desktop outlives the editor.
    Form4(Module1 &state, platform::Desktop &desktop, QWidget *parent = nullptr);
    ~Form4() override;

    // Builds the box and the buttons if they are not built yet; editing or showing builds them too. The
    // ruler's first frame does not wait for them.
    void buildControlsNow();

    QSizeF outerSizeTwips() const override;
    void placeTwips(float left, float top) override;
    void beginEdit(int m, const QString &text, std::function<void()> placeBeside) override;
    void runEdit() override;

    // Closes with OK (0) or Cancel (2): the mark moves to the value its text now holds. Hidden in any other
    // way while it edits (the ruler hiding to its icon), the editor ends as Cancel ends it.
    void Command1_Click(int index);

protected:
    void setVisible(bool visible) override;
    void reject() override;
    bool event(QEvent *event) override;

private:
    void Text1_Change();
    // Ends the edit: the mark is set from `text`, and the list and the ruler follow.
    void finishEdit(const QString &text);

    Module1 &m_state;
    platform::Desktop &m_desktop;
    // From beginEdit until the edit ends: places the editor beside its mark again.
    std::function<void()> m_placeBeside;
    QSize m_placedOuterSize;
    // Between beginEdit and the mark set from its text.
    bool m_editing = false;
    // The mark's text as beginEdit gave it, given back on "Отмена".
    QString m_editText;
    QLineEdit *Text1 = nullptr;
    // One control array with the indices 0 ("ОК") and 2 ("Отмена"); there is no element 1.
    std::array<QPushButton *, 3> Command1{};
};
