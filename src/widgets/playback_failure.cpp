#include "widgets/playback_failure.h"

#include <QRegularExpression>

namespace velmora {

namespace {

QString httpFailureText(int status)
{
    const QString code = QStringLiteral(" (HTTP %1)").arg(status);
    if (status == 404 || status == 410)
        return QStringLiteral("Transmissão não encontrada no servidor") + code;
    if (status == 401 || status == 403)
        return QStringLiteral("Acesso à transmissão negado pelo servidor") + code;
    if (status >= 500)
        return QStringLiteral("Falha no servidor da transmissão") + code;
    return QStringLiteral("O servidor recusou a transmissão") + code;
}

struct Cause
{
    const char *marker;  // as FFmpeg and the TLS libraries write it, any case
    const char *text;
};

// Checked in order: a TLS failure also mentions the connection, so it comes first.
constexpr Cause networkCauses[] = {
    {"certificate", "Certificado do servidor inválido ou não confiável"},
    {"ssl routines", "Certificado do servidor inválido ou não confiável"},
    {"connection refused", "Sem conexão: o servidor recusou a conexão"},
    {"resolve hostname", "Sem conexão: servidor não encontrado"},
    {"name or service not known", "Sem conexão: servidor não encontrado"},
    {"name resolution", "Sem conexão: servidor não encontrado"},
    {"timed out", "Sem conexão: o servidor não respondeu a tempo"},
    {"network is unreachable", "Sem conexão com a rede"},
    {"no route to host", "Sem conexão com a rede"},
};

} // namespace

QString playbackFailureText(const QStringList &errorLines, const QString &mpvError)
{
    static const QRegularExpression httpError(QStringLiteral("HTTP error (\\d{3})"));
    const QString lines = errorLines.join(QLatin1Char('\n'));
    if (const auto match = httpError.match(lines); match.hasMatch())
        return httpFailureText(match.captured(1).toInt());
    for (const Cause &cause : networkCauses) {
        if (lines.contains(QLatin1String(cause.marker), Qt::CaseInsensitive))
            return QString::fromUtf8(cause.text);
    }
    // Our own refusal of an address is already a sentence for the user.
    if (mpvError.startsWith(QStringLiteral("Endereço recusado")))
        return mpvError;
    if (mpvError == QLatin1String("unrecognized file format"))
        return QStringLiteral("Formato de vídeo não reconhecido");
    if (mpvError == QLatin1String("no audio or video data played"))
        return QStringLiteral("A transmissão não trouxe áudio nem vídeo");
    return QStringLiteral("Não foi possível abrir a transmissão");
}

} // namespace velmora
