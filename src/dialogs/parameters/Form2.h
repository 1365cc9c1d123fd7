// The parameters dialog: unit, zoom, style, the ruler's length and position as numbers, and the marks list.
#pragma once

#include <QDialog>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class MarkListModel;
class QPushButton;
class QRadioButton;
struct Module1;

class Form2 final : public QDialog {
    Q_OBJECT
public:
    explicit Form2(Module1 &state, QWidget *parent = nullptr);
    ~Form2() override;

    void Form_Load();

    // Builds the controls if they are not built yet; showing the dialog builds them too. Until they are
    // built, every operation and handler runs on what the controls would show, and they show it once
    // built: the ruler's first frame does not wait for them.
    void buildControlsNow();
    bool controlsBuilt() const { return m_built; }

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
    // Mark `index` was fixed: it gets its row.
    void appendMark(int index);
    // The marks were cleared: the list is emptied.
    void clearMarks();
    // Removes mark `index` from the store and its row from the list, then selects the current mark's row as
    // a rebuild does, without writing any text anew; false, changing nothing, without such a mark.
    bool removeMark(int index);

    // Apply ("Применить") and OK ("ОК").
    void Command2_Click();
    void Command1_Click();

    // Pending size and position, whole twips, following the four boxes' texts.
    std::int32_t ParWidth = 0;
    std::int32_t ParHeight = 0;
    std::int32_t ParLeft = 0;
    std::int32_t ParTop = 0;

    // What the dialog asks of the ruler; the application sets these before the load.
    std::function<bool()> readoutShown;
    std::function<QSizeF()> rulerSize; // twips

signals:
    // Every signal is delivered by a direct connection and has run when its emit returns.

    // A unit was chosen: the ruler writes the boxes in it and paints itself again, before the list is rebuilt.
    void unitChosen();
    // The zoom box set a new zoom; the scale itself is repainted only at the next Apply.
    void zoomChosen();
    // A style option was chosen.
    void orientationChosen(bool horizontal);
    // Apply: the ruler takes this size and position, in twips.
    void geometryApplied(float width, float height, float left, float top);
    // The list's selection asks the ruler to show mark `index` in its readout, or to hide it.
    void readoutRequested(int index);
    void readoutHideRequested();
    // Commands asked for from the list, the "Очистить" button, or the rebuild of an empty list.
    void clearRequested();
    void markEditRequested();
    void markDeleteRequested();
    void metkaMenuRequested();
    void exitRequested();

protected:
    void setVisible(bool visible) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void wire();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Text1_Change(int index);
    bool Text1_Validate(int index);
    void Text2_Change();
    void CheckLimits();
    void List1_Click();
    // After the rows changed: an empty store is cleared, the current mark's row is selected, and the readout
    // hides unless it was shown.
    void afterRowsChanged(bool readoutWasVisible);
    QString currentRowText() const;
    bool currentRowSelected() const;

    // The controls' state, read and written through them once they are built and through m_unbuilt until
    // then, with the same change and selection handlers running at the same moments.
    QString boxText(int index) const;
    void setBoxText(int index, const QString &text);
    QString zoomText() const;
    void setZoomText(const QString &text);
    int currentRow() const;
    // platform::setListIndex on List1.
    void setListIndex(int row);
    // Clears List1's selection and current row, its selection handler seeing the selection go.
    void clearListSelection();
    void showUnbuiltState();

    Module1 &m_state;

    // What the controls would show, while they are not built.
    struct Unbuilt {
        std::array<QString, 4> text1;
        std::array<bool, 2> sizeEnabled{true, true}; // Text1 0 and 1
        QString text2;
        QString unitCaption;
        int style = 0; // the selected element of Option2
        int currentRow = -1;
        bool rowSelected = false;
    };
    Unbuilt m_unbuilt;
    bool m_built = false;

    std::array<QRadioButton *, 6> Option1{};
    std::array<QLabel *, 4> Label1{};
    std::array<QLineEdit *, 4> Text1{};
    std::array<QLabel *, 4> Label2{};
    QLineEdit *Text2 = nullptr;
    std::array<QRadioButton *, 2> Option2{};
    QListView *List1 = nullptr;
    MarkListModel *m_rows = nullptr; // List1's rows, read from the mark store
    QPushButton *Command1 = nullptr; // "ОК"
    QPushButton *Command2 = nullptr; // "Применить"
    QPushButton *Command3 = nullptr; // "Очистить"
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;
};
