// Every text the user sees, exactly as shown on screen.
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

} // namespace texts
