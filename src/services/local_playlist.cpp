/*
 * Keeps a private copy of a playlist file for each provider and reads the playlist from that copy.
 * Copying and reading share one bounded, checked read, so a copy is checked again whenever it is
 * loaded. The bytes are stored as they came and turned into UTF-8 only on reading. Refreshing
 * repeats the copy from the source path remembered in the settings.
 */
#include "services/local_playlist.h"

#include "core/console_log.h"
#include "core/failure.h"
#include "core/settings.h"
#include "services/http_limits.h"
#include "services/off_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace velmora {

namespace {

[[noreturn]] void refuse(const QString &reason)
{
    throw Failure(reason);
}

// The whole file, bounded as a playlist download is.
QByteArray readBounded(const QString &path)
{
    QFile file(path);
    // The isFile() test turns away folders and devices before anything is opened.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("Não foi possível ler o arquivo"));
    // Read one byte past the limit, so a file that grows meanwhile is caught too.
    const QByteArray bytes = file.size() > HttpLimits::catalogueBytes ? QByteArray()
                                                                       : file.read(HttpLimits::catalogueBytes + 1);
    if (file.size() > HttpLimits::catalogueBytes || bytes.size() > HttpLimits::catalogueBytes)
        refuse(QStringLiteral("Arquivo grande demais (mais de %1 MB)").arg(HttpLimits::catalogueBytes >> 20));
    // A read that fails midway can still return the bytes it got, so the error state is checked
    // lest a cut playlist pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        refuse(QStringLiteral("Não foi possível ler o arquivo"));
    if (const auto reason = LocalPlaylist::fault(bytes))
        refuse(*reason);
    return bytes;
}

// Bytes that are not valid UTF-8 are taken as Latin-1, where every byte is a character: a lone E9
// becomes "é", stored as C3 A9.
QByteArray asUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return bytes;
    return QString::fromLatin1(bytes).toUtf8();
}

} // namespace

QString LocalPlaylist::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/playlists");
}

QString LocalPlaylist::copyPath(const QString &storageKey)
{
    return folder() + u'/' + storageKey + QStringLiteral(".m3u");
}

std::optional<QString> LocalPlaylist::fault(QByteArrayView bytes)
{
    if (bytes.trimmed().isEmpty())
        return QStringLiteral("O arquivo está vazio");
    // Text in UTF-16 is refused here too, as its ASCII characters carry zero bytes.
    if (bytes.contains('\0'))
        return QStringLiteral("O arquivo não é texto (contém dados binários)");
    QByteArrayView text = bytes;
    // The byte order mark is not whitespace, so trimming alone would leave it in front of the
    // header.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (!text.trimmed().startsWith("#EXTM3U"))
        return QStringLiteral("O arquivo não é uma playlist M3U (falta a linha #EXTM3U)");
    return std::nullopt;
}

void LocalPlaylist::copyFrom(const QString &sourcePath, const QString &storageKey)
{
    const QByteArray bytes = readBounded(sourcePath);
    QDir().mkpath(folder());
    // The new bytes take the copy's name only on commit, so a failed write leaves the earlier copy
    // as it was.
    QSaveFile copy(copyPath(storageKey));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        refuse(QStringLiteral("Não foi possível guardar a cópia da playlist"));
}

QByteArray LocalPlaylist::readCopy(const QString &storageKey)
{
    // Canonical paths: a link put in the folder's place, or in the copy's, leads nowhere else.
    const QString inside = QFileInfo(folder()).canonicalFilePath();
    const QString canonical = QFileInfo(copyPath(storageKey)).canonicalFilePath();
    // A missing file has an empty canonical path. Comparing the parent folder for equality, not by
    // prefix, also rules out subfolders.
    if (inside.isEmpty() || canonical.isEmpty() || QFileInfo(canonical).absolutePath() != inside)
        refuse(QStringLiteral("Cópia local da playlist não encontrada"));
    return asUtf8(readBounded(canonical));
}

void LocalPlaylist::removeCopy(const QString &storageKey)
{
    QFile::remove(copyPath(storageKey));
}

} // namespace velmora

namespace velmora {

QCoro::Task<void> LocalPlaylist::copyAgain(QString storageKey)
{
    const QString source = Settings().providerPlaylistSource(storageKey);
    if (source.isEmpty())
        throw Failure(QStringLiteral("Este provedor não foi copiado de um arquivo"));
    // The lambda may borrow both strings because they live in this coroutine's frame, which stays
    // suspended until the work is done.
    co_await runOffThread([&source, &storageKey] {
        copyFrom(source, storageKey);
        return true;
    });
}

QCoro::Task<void> LocalPlaylist::refreshCopy(QString storageKey)
{
    // Checked here first because copyAgain() throws when no source is recorded, which is no error
    // for a refresh.
    if (Settings().providerPlaylistSource(storageKey).isEmpty())
        co_return;
    // A failure is logged and goes no further, so the caller carries on with the copy it already
    // has.
    try {
        co_await copyAgain(storageKey);
        logLine(QStringLiteral("✅ Playlist local atualizada"));
    } catch (const std::exception &error) {
        logLine(QStringLiteral("❌ Erro ao atualizar a playlist local: ") + failureText(error));
    }
}

} // namespace velmora
