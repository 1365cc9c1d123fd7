<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>rules</name>
    <message>
        <source>см</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>дюйм</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>твип</source>
        <translation>twip</translation>
    </message>
    <message>
        <source>пиксел</source>
        <translation>pixel</translation>
    </message>
    <message>
        <source>пункт</source>
        <translation>point</translation>
    </message>
    <message>
        <source>Запуск: tesmar [TRUE|FALSE]  (TRUE или без аргумента: горизонтальная линейка; FALSE: вертикальная)</source>
        <translation>Usage: tesmar [TRUE|FALSE]  (TRUE or no argument: horizontal ruler; FALSE: vertical)</translation>
    </message>
    <message>
        <source>  TRUE или FALSE в любом регистре либо число (0 значит FALSE), можно в двойных кавычках.
  -h, --help   показать эту справку и выйти
  --version    показать версию и выйти
Код возврата: 0 при успехе, 1 если не открывается дисплей, 2 при неверном аргументе.</source>
        <translation>  TRUE or FALSE in any case, or a number (0 is FALSE), optionally in double quotes.
  -h, --help   print this help and exit
  --version    print the version and exit
Exit status: 0 on success, 1 when the display cannot be opened, 2 for a bad argument.</translation>
    </message>
</context>
<context>
    <name>texts</name>
    <message>
        <source>Неправильный формат числа!</source>
        <translation>Wrong number format!</translation>
    </message>
    <message>
        <source>Параметры линейки</source>
        <translation>Ruler parameters</translation>
    </message>
    <message>
        <source>Шкала </source>
        <translation>Scale </translation>
    </message>
    <message>
        <source>Расположение </source>
        <translation>Position </translation>
    </message>
    <message>
        <source>Масштаб, % </source>
        <translation>Zoom, % </translation>
    </message>
    <message>
        <source>Стиль </source>
        <translation>Style </translation>
    </message>
    <message>
        <source>Метки </source>
        <translation>Marks </translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Левый край</source>
        <translation>Left edge</translation>
    </message>
    <message>
        <source>Верхний край</source>
        <translation>Top edge</translation>
    </message>
    <message>
        <source>Горизонтальная</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Вертикальная</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;Новая линейка</source>
        <translation>&amp;New ruler</translation>
    </message>
    <message>
        <source>&amp;Горизонтальная</source>
        <translation>&amp;Horizontal</translation>
    </message>
    <message>
        <source>&amp;Вертикальная</source>
        <translation>&amp;Vertical</translation>
    </message>
    <message>
        <source>&amp;Параметры...</source>
        <translation>&amp;Parameters...</translation>
    </message>
    <message>
        <source>&amp;О Программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Скрыть</source>
        <translation>&amp;Hide</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Трей</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>&amp;Показать</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>Метка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Изменить...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Метка </source>
        <translation>Mark </translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>О Программе </source>
        <translation>About </translation>
    </message>
    <message>
        <source>.EXE  Версия </source>
        <translation>.EXE  Version </translation>
    </message>
    <message>
        <source>© 2026 Разработчики Tesmar, GPLv3+</source>
        <translation>© 2026 The Tesmar developers, GPLv3+</translation>
    </message>
    <message>
        <source>Горизонтальная линейка</source>
        <translation>Horizontal ruler</translation>
    </message>
    <message>
        <source>Вертикальная линейка</source>
        <translation>Vertical ruler</translation>
    </message>
    <message>
        <source>%1, %2, длина %3, масштаб %4 %</source>
        <translation>%1, %2, length %3, zoom %4 %</translation>
    </message>
    <message>
        <source>Метка %1, %2</source>
        <translation>Mark %1, %2</translation>
    </message>
    <message>
        <source>Изменить длину линейки</source>
        <translation>Change the ruler&apos;s length</translation>
    </message>
    <message>
        <source>Тянуть вправо или влево</source>
        <translation>Drag right or left</translation>
    </message>
    <message>
        <source>Тянуть вниз или вверх</source>
        <translation>Drag down or up</translation>
    </message>
</context>
</TS>
