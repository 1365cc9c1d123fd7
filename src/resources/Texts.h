// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the windows, menus, message boxes and the About box, exactly as shown on screen, and what a
// screen reader says of the controls. Each is the Russian text of the interface, the source text of its
// translation in translations/tesmar_en.ts: where no translator is installed (a Russian or C locale) it is
// shown as it stands. The unit captions and the command line's texts stay with their rules in state/, and the
// lines of a start that finds no display in platform/Display.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace texts {

inline QString appTitle()
{
    return QStringLiteral("Tesmar");
}
inline QString badNumber()
{
    return QCoreApplication::translate("texts", "Неправильный формат числа!");
}

// Parameters dialog.
inline QString parametersCaption()
{
    return QCoreApplication::translate("texts", "Параметры линейки");
}
inline QString frameScale()
{
    return QCoreApplication::translate("texts", "Шкала ");
}
inline QString framePlacement()
{
    return QCoreApplication::translate("texts", "Расположение ");
}
inline QString frameZoom()
{
    return QCoreApplication::translate("texts", "Масштаб, % ");
}
inline QString frameStyle()
{
    return QCoreApplication::translate("texts", "Стиль ");
}
inline QString frameMarks()
{
    return QCoreApplication::translate("texts", "Метки ");
}
inline QString rowWidth()
{
    return QCoreApplication::translate("texts", "Ширина");
}
inline QString rowHeight()
{
    return QCoreApplication::translate("texts", "Высота");
}
inline QString rowLeft()
{
    return QCoreApplication::translate("texts", "Левый край");
}
inline QString rowTop()
{
    return QCoreApplication::translate("texts", "Верхний край");
}
inline QString styleHorizontal()
{
    return QCoreApplication::translate("texts", "Горизонтальная");
}
inline QString styleVertical()
{
    return QCoreApplication::translate("texts", "Вертикальная");
}
inline QString buttonOk()
{
    return QCoreApplication::translate("texts", "ОК");
}
inline QString buttonApply()
{
    return QCoreApplication::translate("texts", "Применить");
}
inline QString buttonClear()
{
    return QCoreApplication::translate("texts", "Очистить");
}

// The ruler's menu.
inline QString menuFile()
{
    return QCoreApplication::translate("texts", "&Файл");
}
inline QString menuFileClear()
{
    return QCoreApplication::translate("texts", "&Очистить");
}
inline QString menuFileNew()
{
    return QCoreApplication::translate("texts", "&Новая линейка");
}
inline QString menuFileHor()
{
    return QCoreApplication::translate("texts", "&Горизонтальная");
}
inline QString menuFileVer()
{
    return QCoreApplication::translate("texts", "&Вертикальная");
}
inline QString menuFilePar()
{
    return QCoreApplication::translate("texts", "&Параметры...");
}
inline QString menuFileAbout()
{
    return QCoreApplication::translate("texts", "&О Программе...");
}
inline QString menuFileTray()
{
    return QCoreApplication::translate("texts", "&Скрыть");
}
inline QString menuExit()
{
    return QCoreApplication::translate("texts", "В&ыход");
}

// The notification icon's menu.
inline QString menuTray()
{
    return QCoreApplication::translate("texts", "Трей");
}
inline QString menuTrayShow()
{
    return QCoreApplication::translate("texts", "&Показать");
}
inline QString menuTrayHide()
{
    return QCoreApplication::translate("texts", "&Скрыть");
}

// A mark's menu and the mark editor.
inline QString menuMetka()
{
    return QCoreApplication::translate("texts", "Метка");
}
inline QString menuMetkaEdit()
{
    return QCoreApplication::translate("texts", "Изменить...");
}
inline QString menuMetkaDelete()
{
    return QCoreApplication::translate("texts", "Удалить");
}
inline QString markEditorCaption()
{
    return QCoreApplication::translate("texts", "Метка");
}
inline QString markEditorCaptionPrefix()
{
    return QCoreApplication::translate("texts", "Метка ");
}
inline QString buttonCancel()
{
    return QCoreApplication::translate("texts", "Отмена");
}

// The About box.
inline QString aboutCaptionPrefix()
{
    return QCoreApplication::translate("texts", "О Программе ");
}
inline QString aboutVersionInfix()
{
    return QCoreApplication::translate("texts", ".EXE  Версия ");
}
// The copyright line and the licence's short name.
inline QString aboutNotice()
{
    return QCoreApplication::translate("texts", "© 2026 Разработчики Tesmar, GPLv3+");
}
inline QString aboutEmailLabel()
{
    return QStringLiteral("E-mail:");
}
inline QString aboutEmailAddress()
{
    return QStringLiteral("tesmar@example.org");
}

// What assistive technologies read of the ruler and its readout; none of it is shown on screen.
inline QString rulerHorizontal()
{
    return QCoreApplication::translate("texts", "Горизонтальная линейка");
}
inline QString rulerVertical()
{
    return QCoreApplication::translate("texts", "Вертикальная линейка");
}
// "Горизонтальная линейка, см, длина 10, масштаб 100 %": the length in the unit, as the dialog's box shows it.
inline QString rulerDescription(const QString &ruler, const QString &unit, const QString &length, int zoom)
{
    return QCoreApplication::translate("texts", "%1, %2, длина %3, масштаб %4 %")
        .arg(ruler, unit, length, QString::number(zoom));
}
// The end grips: what dragging them does, and which way.
inline QString gripName()
{
    return QCoreApplication::translate("texts", "Изменить длину линейки");
}
inline QString gripHorizontalDescription()
{
    return QCoreApplication::translate("texts", "Тянуть вправо или влево");
}
inline QString gripVerticalDescription()
{
    return QCoreApplication::translate("texts", "Тянуть вниз или вверх");
}
// "Метка 2, см": which mark the readout's value belongs to, and its unit.
inline QString readoutDescription(int mark, const QString &unit)
{
    return QCoreApplication::translate("texts", "Метка %1, %2").arg(QString::number(mark), unit);
}

} // namespace texts
