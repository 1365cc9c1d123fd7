// The texts of the windows, menus and message boxes, exactly as shown on screen, and what a screen reader says
// of the controls. The unit captions and the command line's texts stay with their rules in state/, the About
// box's lines in the About box, and the lines of a start that finds no display in platform/Display.
#pragma once

#include <QString>

namespace texts {

inline QString appTitle()
{
    return QStringLiteral("Tesmar");
}
inline QString badNumber()
{
    return QStringLiteral(u"Неправильный формат числа!");
}

// Parameters dialog.
inline QString parametersCaption()
{
    return QStringLiteral(u"Параметры линейки");
}
inline QString frameScale()
{
    return QStringLiteral(u"Шкала ");
}
inline QString framePlacement()
{
    return QStringLiteral(u"Расположение ");
}
inline QString frameZoom()
{
    return QStringLiteral(u"Масштаб, % ");
}
inline QString frameStyle()
{
    return QStringLiteral(u"Стиль ");
}
inline QString frameMarks()
{
    return QStringLiteral(u"Метки ");
}
inline QString rowWidth()
{
    return QStringLiteral(u"Ширина");
}
inline QString rowHeight()
{
    return QStringLiteral(u"Высота");
}
inline QString rowLeft()
{
    return QStringLiteral(u"Левый край");
}
inline QString rowTop()
{
    return QStringLiteral(u"Верхний край");
}
inline QString styleHorizontal()
{
    return QStringLiteral(u"Горизонтальная");
}
inline QString styleVertical()
{
    return QStringLiteral(u"Вертикальная");
}
inline QString buttonOk()
{
    return QStringLiteral(u"ОК");
}
inline QString buttonApply()
{
    return QStringLiteral(u"Применить");
}
inline QString buttonClear()
{
    return QStringLiteral(u"Очистить");
}

// The ruler's menu.
inline QString menuFile()
{
    return QStringLiteral(u"&Файл");
}
inline QString menuFileClear()
{
    return QStringLiteral(u"&Очистить");
}
inline QString menuFileNew()
{
    return QStringLiteral(u"&Новая линейка");
}
inline QString menuFileHor()
{
    return QStringLiteral(u"&Горизонтальная");
}
inline QString menuFileVer()
{
    return QStringLiteral(u"&Вертикальная");
}
inline QString menuFilePar()
{
    return QStringLiteral(u"&Параметры...");
}
inline QString menuFileAbout()
{
    return QStringLiteral(u"&О Программе...");
}
inline QString menuFileTray()
{
    return QStringLiteral(u"&Скрыть");
}
inline QString menuExit()
{
    return QStringLiteral(u"В&ыход");
}

// The notification icon's menu.
inline QString menuTray()
{
    return QStringLiteral(u"Трей");
}
inline QString menuTrayShow()
{
    return QStringLiteral(u"&Показать");
}
inline QString menuTrayHide()
{
    return QStringLiteral(u"&Скрыть");
}

// A mark's menu and the mark editor.
inline QString menuMetka()
{
    return QStringLiteral(u"Метка");
}
inline QString menuMetkaEdit()
{
    return QStringLiteral(u"Изменить...");
}
inline QString menuMetkaDelete()
{
    return QStringLiteral(u"Удалить");
}
inline QString markEditorCaption()
{
    return QStringLiteral(u"Метка");
}
inline QString markEditorCaptionPrefix()
{
    return QStringLiteral(u"Метка ");
}
inline QString buttonCancel()
{
    return QStringLiteral(u"Отмена");
}

// What assistive technologies read of the ruler and its readout; none of it is shown on screen.
inline QString rulerHorizontal()
{
    return QStringLiteral(u"Горизонтальная линейка");
}
inline QString rulerVertical()
{
    return QStringLiteral(u"Вертикальная линейка");
}
// "Горизонтальная линейка, см, длина 10, масштаб 100 %": the length in the unit, as the dialog's box shows it.
inline QString rulerDescription(const QString &ruler, const QString &unit, const QString &length, int zoom)
{
    return QStringLiteral(u"%1, %2, длина %3, масштаб %4 %").arg(ruler, unit, length, QString::number(zoom));
}
// The end grips: what dragging them does, and which way.
inline QString gripName()
{
    return QStringLiteral(u"Изменить длину линейки");
}
inline QString gripHorizontalDescription()
{
    return QStringLiteral(u"Тянуть вправо или влево");
}
inline QString gripVerticalDescription()
{
    return QStringLiteral(u"Тянуть вниз или вверх");
}
// "Метка 2, см": which mark the readout's value belongs to, and its unit.
inline QString readoutDescription(int mark, const QString &unit)
{
    return QStringLiteral(u"Метка %1, %2").arg(QString::number(mark), unit);
}

} // namespace texts
