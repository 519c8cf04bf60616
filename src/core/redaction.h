#pragma once

#include <QString>

namespace velmora {

// The one step that every line the program writes passes through: the console log on standard
// output and every Qt message on standard error (mpv's lines among them). Logs get pasted into bug
// reports and, when the player is started from a desktop launcher, end up in the system journal,
// so they must never hold the subscriber's credentials. Masked with "***", anywhere in a line:
// - the user info of an address ("scheme://USER:PASS@host");
// - the values of query parameters named username, password, pass, pwd, token, u, p, key or auth,
//   in any letter case;
// - the two segments after /live/, /movie/, /series/ or /timeshift/ (Xtream stream paths carry
//   the user name and the password there);
// - the two first segments of the short Xtream form that M3U playlists use,
//   "scheme://host/USER/PASS/ID" or ".../ID.ext": only an address whose path is exactly three
//   segments, the last a number with at most a short extension (1 to 5 letters or digits), so
//   ordinary paths ("/canais/12.ts", "/vod/2024/05/12.mp4", "/hls/canal/index.m3u8") stay readable;
// - every registered password wherever it appears as plain text: the login being checked or used,
//   and the password of every saved provider.
// Text that is not a valid address is masked by the same rules; a line without any of these comes
// back unchanged. Every function may be called from any thread.
class Redaction
{
public:
    // Shorter passwords are masked only by the address rules: as plain text they would also mask
    // ordinary words and numbers.
    static constexpr qsizetype minimumSecretLength = 4;

    [[nodiscard]] static QString apply(const QString &line);
    // For mpv's diagnostics, which quote the address of the source they concern: every address
    // gives way to "<endereço>", so not even a stream's server and id reach the log.
    [[nodiscard]] static QString withoutAddresses(const QString &line);

    // The password of the login being checked or used; replaces the one registered before.
    static void setSecret(const QString &password);
    // The password of a saved provider, by its storage key; replaces that provider's earlier one.
    static void setSavedSecret(const QString &storageKey, const QString &password);
    static void dropSavedSecret(const QString &storageKey);
    // Forgets every registered password.
    static void clearSecret();
};

} // namespace velmora
