// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters dialog: unit, zoom, style, the ruler's length and position as numbers, and the marks list.
#pragma once

#include "dialogs/parameters/MarksList.h"
#include "state/ParametersModel.h"

#include <QDialog>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
struct Module1;
namespace platform {
class Desktop;
}

class Form2 final : public QDialog, public MarksList {
    Q_OBJECT
public:
    // The desktop outlives the dialog.
    Form2(Module1 &state, platform::Desktop &desktop, QWidget *parent = nullptr);
    ~Form2() override;

    void Form_Load();

    // Builds the controls if they are not built yet; showing the dialog builds them too. Until then the
    // model alone holds what they show, and they show it once built: the ruler's first frame does not
    // wait for them.
    void buildControlsNow();
    bool controlsBuilt() const { return List1 != nullptr; }
    // What the controls show, with the pending size and position (ParWidth ... ParTop) the boxes give.
    ParametersModel &model() { return *m_model; }

    // Places the dialog's outer top-left corner, in twips.
    void placeTwips(float left, float top);
    // The ruler's geometry in twips, written into the four boxes in the current unit.
    void showGeometry(float width, float height, float left, float top);
    // The style option of that orientation is selected (running its click), and only the box of the
    // ruler's length is enabled.
    void showOrientation(bool horizontal);

    // Recomputes every mark's text in the current unit and zoom and rebuilds the list.
    void UpdateMetka();
    // Selects the row of mark `index` as the user would, running the list's selection handler; 0 selects none.
    void selectMark(int index);
    void editStarted(int index) override;

    // Apply ("Применить") and OK ("ОК").
    void Command2_Click();
    void Command1_Click();

    // What the dialog asks of the ruler; the application sets these before the load.
    std::function<bool()> readoutShown;
    std::function<QSizeF()> rulerSize; // twips

signals:
    // Every signal is delivered by a direct connection and has run when its emit returns.

    // What the unit, the zoom box, the style options, the list's selection and the "Очистить" button ask of the
    // ruler and the commands, the model tells (ParametersModel::unitChosen ... clearRequested).

    // Apply: the ruler takes this size and position, in twips.
    void geometryApplied(float width, float height, float left, float top);
    // Commands asked for from the list.
    void markEditRequested();
    void markDeleteRequested();
    void metkaMenuRequested();

protected:
    void setVisible(bool visible) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Binds the controls to the model: they show it, and what the user does goes to it.
    void bindView();
    void showBox(int index);
    void showEnabled();
    void showZoom();
    void showStyle();
    void showUnit();
    void Option1_Click(int index);
    bool Text1_Validate(int index);
    void CheckLimits();

    ParametersModel *m_model;
    platform::Desktop &m_desktop;
    std::array<QRadioButton *, 6> Option1{};
    std::array<QLabel *, 4> Label1{};
    std::array<QLineEdit *, 4> Text1{};
    std::array<QLabel *, 4> Label2{};
    QLineEdit *Text2 = nullptr;
    std::array<QRadioButton *, 2> Option2{};
    QListView *List1 = nullptr;
    QPushButton *Command1 = nullptr; // "ОК"
    QPushButton *Command2 = nullptr; // "Применить"
    QPushButton *Command3 = nullptr; // "Очистить"
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
};
