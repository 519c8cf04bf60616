/*
 * Searches this process's memory map as text; an unreadable map gives false.
 */
#include "process_maps.h"

#include <QFile>

bool fileIsMapped(QByteArrayView pathFragment)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(pathFragment);
}
