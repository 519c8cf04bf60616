#include "services/guide_names.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <array>

namespace velmora {

namespace {

QByteArray randomKey()
{
    std::array<quint32, GuideNames::keyBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return {reinterpret_cast<const char *>(words.data()), GuideNames::keyBytes};
}

QByteArray readKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.read(GuideNames::keyBytes + 1);
    return key.size() == GuideNames::keyBytes ? key : QByteArray();
}

// The key is written whole under a temporary name (made for its owner only) and then given its
// name, which fails when the name is taken: two programs starting at once end up with one key.
void storeNewKey(const QString &folder, const QString &path)
{
    if (QFile::exists(path))
        QFile::remove(path);  // not a key: cut short or written by something else
    if (!QDir().mkpath(folder))
        return;
    QTemporaryFile file(folder + QStringLiteral("/key.XXXXXX"));
    if (!file.open())
        return;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray key = randomKey();
    if (file.write(key) == key.size() && file.flush() && file.rename(path))
        file.setAutoRemove(false);  // it would go under its new name otherwise
}

// The stored key, made when there is none; a key for this run alone when the folder cannot keep
// one, so a name is never an unkeyed hash of an address.
QByteArray keyOf(const QString &folder)
{
    const QString path = folder + u'/' + GuideNames::keyFileName();
    QByteArray key = readKey(path);
    if (key.isEmpty()) {
        storeNewKey(folder, path);
        key = readKey(path);
    }
    return key.isEmpty() ? randomKey() : key;
}

} // namespace

GuideNames::GuideNames(QString folder) : m_folder(std::move(folder)) {}

const QByteArray &GuideNames::key() const
{
    std::call_once(m_key->read, [this] { m_key->bytes = keyOf(m_folder); });
    return m_key->bytes;
}

QString GuideNames::fileNameOf(const QUrl &source) const
{
    const QByteArray name = QMessageAuthenticationCode::hash(source.toEncoded(), key(), QCryptographicHash::Sha256);
    return QString::fromLatin1(name.toHex()) + QStringLiteral(".guide");
}

bool GuideNames::isGuideFile(const QString &fileName)
{
    static const QRegularExpression guideName(QStringLiteral("^[0-9a-f]{64}\\.guide$"));
    return guideName.match(fileName).hasMatch();
}

} // namespace velmora
