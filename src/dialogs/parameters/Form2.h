// The parameters dialog: unit, zoom, style, the ruler's length and position as numbers, and the marks list.
// It also owns the three pop-up menus and the commands behind them.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
struct Forms;

class Form2 final : public QDialog {
    Q_OBJECT
public:
    explicit Form2(Forms &forms, QWidget *parent = nullptr);
    ~Form2() override;

    void Form_Load();

    // Places the dialog's outer top-left corner, in twips.
    void placeTwips(float left, float top);

    // Commands.
    void MnuFileClear_Click();
    void MnuFileNew_Click();
    void MnuFileHor_Click();
    void MnuFileVer_Click();
    void MnuFilePar_Click();
    void MnufileAbout_Click();
    void MnuMetkaEdit_Click();
    void MnuMetkaDelete_Click();
    void MnuTrayShow_Click();
    void MnuTrayHide_Click();
    // Ends the program: the notification icon first, then every window, the last loaded first.
    void Exit();

    // Recomputes every mark's text in the current unit and zoom and rebuilds the list.
    void UpdateMetka();

    // The menus pop up modally at the pointer; the chosen command has run when they return.
    void popupFileMenu();
    void popupMetkaMenu();
    void popupTrayMenu();
    // The ruler hid itself on being minimised: the tray menu offers to show it.
    void trayHidden();

    std::array<QRadioButton *, 6> Option1{};
    std::array<QLabel *, 4> Label1{};
    std::array<QLineEdit *, 4> Text1{};
    std::array<QLabel *, 4> Label2{};
    QLineEdit *Text2 = nullptr;
    std::array<QRadioButton *, 2> Option2{};
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr; // "ОК"
    QPushButton *Command2 = nullptr; // "Применить"
    QPushButton *Command3 = nullptr; // "Очистить"
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *Frame5 = nullptr;

    QMenu *MnuFile = nullptr;
    QAction *MnuFileClear = nullptr;
    QAction *MnuFileNew = nullptr;
    QAction *MnuFileHor = nullptr;
    QAction *MnuFileVer = nullptr;
    QAction *MnuFilePar = nullptr;
    QAction *MnuFileAbout = nullptr;
    QAction *MnuFileTray = nullptr;
    QAction *MnuFileExit = nullptr;
    QMenu *MnuTray = nullptr;
    QAction *MnuTrayShow = nullptr;
    QAction *MnuTrayHide = nullptr;
    QAction *MnuTrayExit = nullptr;
    QMenu *MnuMetka = nullptr;
    QAction *MnuMetkaEdit = nullptr;
    QAction *MnuMetkaDelete = nullptr;

    // Pending size and position, whole twips, following the four boxes' texts.
    std::int32_t ParWidth = 0;
    std::int32_t ParHeight = 0;
    std::int32_t ParLeft = 0;
    std::int32_t ParTop = 0;

    // Apply ("Применить") and OK ("ОК").
    void Command2_Click();
    void Command1_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void wire();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Text1_Change(int index);
    bool Text1_Validate(int index);
    void Text2_Change();
    void CheckLimits();
    void List1_Click();
    void placeEditor(int m);

    Forms &m_forms;
    bool m_exiting = false;
};
