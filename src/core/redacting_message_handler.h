#pragma once

namespace velmora {

// Puts Redaction in front of the Qt message handler in place (Qt's own writes standard error or
// the system journal), so every qDebug/qWarning of any category, Qt's and QML's own warnings and
// mpv's lines are masked before they are written. Call it before any other thread can write a
// message; calling it again changes nothing.
void installRedactingMessageHandler();

} // namespace velmora
