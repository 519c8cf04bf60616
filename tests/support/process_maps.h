#pragma once

#include <QByteArrayView>

// Whether a file whose path contains the fragment is mapped into this process (/proc/self/maps):
// how a test sees that a library has been loaded.
bool fileIsMapped(QByteArrayView pathFragment);
