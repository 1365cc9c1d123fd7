// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the parameters dialog shows, and the handling of its changes: the dialog's widgets are a view of it.
#pragma once

#include "state/Module1.h"
#include "state/Placement.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class MarkListModel;
class QItemSelectionModel;

// Every assignment here behaves as the control it stands for: the change and selection handling runs
// inside it, nested, and only when something changed, so the order of calls and signals is the same
// whether the widgets exist yet or not. The view is told first (the *Shown signals), then the handling
// runs; the view forwards what the user does to the same setters.
class ParametersModel final : public QObject {
    Q_OBJECT
public:
    // The zoom box's length in characters.
    static constexpr int kZoomDigits = 3;

    explicit ParametersModel(Module1 &state, QObject *parent = nullptr);
    ~ParametersModel() override;

    // Box i: 0 width, 1 height, 2 left edge, 3 top edge, in the current unit.
    const QString &boxText(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }
    void setBoxText(int index, const QString &text);
    // Only the box of the ruler's length is enabled among the first two; the edges always are.
    bool boxEnabled(int index) const { return index >= 2 || m_sizeEnabled[static_cast<std::size_t>(index)]; }
    const QString &zoomText() const { return m_zoom; }
    // Kept to kZoomDigits characters, as the box keeps its text.
    void setZoomText(const QString &text);
    // The style option selected: 0 horizontal, 1 vertical.
    int style() const { return m_style; }
    // Selects a style option; when it was not selected, its click runs (orientationChosen).
    void setStyle(int style);
    // The unit option selected, as the shared state records it.
    Unit unit() const { return m_state.unit; }
    // A unit option's click: the unit is applied (twips per pixel are the screen's, for the pixel row), the
    // view shows its caption, the ruler is told, and the list is rebuilt.
    void chooseUnit(Unit unit, float twipsPerPixelX, float twipsPerPixelY);

    // The ruler's geometry in twips, written into the four boxes in the current unit.
    void showGeometry(float width, float height, float left, float top);
    // The style option of that orientation is selected, and only the box of the ruler's length is enabled.
    void showOrientation(bool horizontal);
    // Rewrites out-of-range lengths and edges in the boxes against the desktop's bounds; the ruler's size is its
    // current one, in twips.
    void CheckLimits(const rules::TwipRect &desktop, float rulerWidth, float rulerHeight);

    // The list's rows and its selection, which the list view shares.
    MarkListModel &rows() const { return *m_rows; }
    QItemSelectionModel &selection() const { return *m_selection; }
    int currentRow() const;
    bool currentRowSelected() const;

    // Recomputes every mark's text in the current unit and zoom and rebuilds the list.
    void UpdateMetka();
    // Makes row `row` current and the only one selected (none outside the list), then runs the list's
    // selection handler once, even when that row was current already.
    void setListIndex(int row);
    // The user changed the list's selection: its handler runs, unless the change is one of ours.
    void userSelected();
    // The "Очистить" button: the clear command is asked for (clearRequested).
    void clearChosen();
    // Mark `index`'s editor opens: its row keeps the text it shows while the editor types over the mark,
    // until the list is rebuilt.
    void editStarted(int index);

    // Pending size and position, whole twips, following the four boxes' texts.
    std::int32_t ParWidth = 0;
    std::int32_t ParHeight = 0;
    std::int32_t ParLeft = 0;
    std::int32_t ParTop = 0;

    // Whether the ruler shows its readout now; a rebuild keeps it as it was.
    std::function<bool()> readoutShown;

signals:
    // For the view: what it shows has changed.
    void boxTextShown(int index);
    void boxEnabledShown();
    void zoomTextShown();
    void styleShown();
    void unitShown();
    // The zoom box's change handling has run to its end.
    void zoomBoxHandled();

    // What the dialog asks of the ruler and the commands; the session connects them, directly.
    // A unit was chosen: the ruler writes the boxes in it and paints itself again, before the list is rebuilt.
    void unitChosen();
    // The zoom box set a new zoom; the scale itself is repainted only at the next Apply.
    void zoomChosen();
    // A style option was chosen.
    void orientationChosen(bool horizontal);
    // The list's selection asks the ruler to show mark `index` in its readout, or to hide it.
    void readoutRequested(int index);
    void readoutHideRequested();
    // The "Очистить" button, or the rebuild of an empty list.
    void clearRequested();

private:
    // The list follows the store: a fixed mark gets its row; cleared marks empty it; a removed mark's row
    // goes, and the current mark's row is selected as a rebuild does, without writing any text anew; an
    // edited mark has the list rebuilt.
    void markAboutToBeRemoved(int index);
    void markRemoved(int index);
    void marksCleared();

    void Text1_Change(int index);
    void Text2_Change();
    void List1_Click();
    // After the rows changed: an empty store is cleared, the current mark's row is selected, and the readout
    // hides unless it was shown.
    void afterRowsChanged(bool readoutWasVisible);
    // As a list's selection cleared: the handler sees the selection go with the row still current.
    void clearListSelection();
    bool readoutVisible() const { return readoutShown && readoutShown(); }

    Module1 &m_state;
    std::array<QString, 4> m_boxes;
    std::array<bool, 2> m_sizeEnabled{true, true};
    QString m_zoom;
    int m_style = 0;
    MarkListModel *m_rows = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    // While the model sets the selection itself, the view's report of it runs nothing.
    bool m_selecting = false;
    // Whether the readout was shown when the mark now being removed was still there.
    bool m_readoutBeforeRemoval = false;
};
