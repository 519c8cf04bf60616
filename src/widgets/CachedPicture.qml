import QtQuick

// A picture from a provider's URL, loaded through the picture cache: fetched once, then read from
// disk on later views and runs. Every address goes through the cache, which fetches only http and
// https within a size and a time limit: any other address (a local file, a resource, inline data)
// is an error, so the view shows its fallback instead of the user's own files.
Image {
    property string url

    source: url !== "" ? "image://cached/" + encodeURIComponent(url) : ""
}
