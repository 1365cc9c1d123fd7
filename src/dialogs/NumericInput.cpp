#include "dialogs/NumericInput.h"

#include "platform/MessageBox.h"
#include "resources/Texts.h"
#include "state/Module1.h"

bool BadNumber(platform::Desktop &desktop, const QString &text, QWidget *parent)
{
    if (!rules::isMalformedNumber(text))
        return false;
    platform::showWarning(desktop, parent, texts::badNumber(), texts::appTitle());
    return true;
}
