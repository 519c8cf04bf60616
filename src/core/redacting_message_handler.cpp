/*
 * Chains a masking handler in front of the one Qt had, which still does the writing.
 */
#include "core/redacting_message_handler.h"

#include "core/redaction.h"

#include <QtGlobal>

#include <atomic>

namespace velmora {

namespace {

std::atomic<QtMessageHandler> next{nullptr};

void writeRedacted(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    next.load()(type, context, Redaction::apply(message));
}

} // namespace

void installRedactingMessageHandler()
{
    // Installed twice, next would hold writeRedacted, which would call itself without end.
    if (next.load())
        return;
    next.store(qInstallMessageHandler(writeRedacted));
}

} // namespace velmora
