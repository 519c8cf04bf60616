import QtQuick

// A picture from a provider's URL, loaded through the picture cache: fetched once, then read from
// disk on later views and runs. Other sources (local files, resources) load as they are.
Image {
    property string url

    source: url.startsWith("http://") || url.startsWith("https://")
            ? "image://cached/" + encodeURIComponent(url) : url
}
