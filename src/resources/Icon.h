// The application's icon: the ruler window, the notification area and the About box all show this picture.
#pragma once

#include <QIcon>

// The icon drawn at 16, 32, 48 and 64 pixels, with the scalable drawing for any other size.
QIcon appIcon();
