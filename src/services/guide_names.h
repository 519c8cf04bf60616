#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <mutex>

namespace velmora {

// Names the stored guide of each source. A source's address may hold the account's password (an
// Xtream xmltv.php address does), so a name is the HMAC-SHA256 of the address under a random key
// made once per install: without the key, a name cannot be matched against guessed passwords. The
// key lives in the guides folder, readable by its owner only: it goes with the guides it names when
// the folder is cleared, and no preferences file that users copy or share ever holds it. Copies
// share the key, read or made the first time a name is asked for: blocking file work.
class GuideNames
{
public:
    static constexpr qsizetype keyBytes = 32;

    explicit GuideNames(QString folder);

    [[nodiscard]] QString fileNameOf(const QUrl &source) const;
    [[nodiscard]] static QString keyFileName() { return QStringLiteral("names.key"); }
    // Whether a file of the folder is a stored guide (of any key, or of none).
    [[nodiscard]] static bool isGuideFile(const QString &fileName);

private:
    struct Key
    {
        std::once_flag read;
        QByteArray bytes;
    };

    [[nodiscard]] const QByteArray &key() const;

    QString m_folder;
    std::shared_ptr<Key> m_key{std::make_shared<Key>()};
};

} // namespace velmora
