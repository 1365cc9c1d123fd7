#include "dialogs/NumericInput.h"

#include "platform/MessageBox.h"
#include "resources/Texts.h"
#include "state/Module1.h"

bool BadNumber(const QString &text, QWidget *parent)
{
    if (!rules::isMalformedNumber(text))
        return false;
    platform::showWarning(parent, texts::badNumber(), texts::appTitle());
    return true;
}
