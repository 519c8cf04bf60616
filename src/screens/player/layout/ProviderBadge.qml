import QtQuick
import QtQuick.Controls
import Velmora

// The provider's logo and name at the start of the landscape header; a logo that fails to load
// leaves only the name.
Row {
    id: badge
    property var provider
    readonly property string logoUrl: provider ? provider.logo : ""

    spacing: 8

    CachedPicture {
        anchors.verticalCenter: parent.verticalCenter
        visible: badge.logoUrl !== "" && status === Image.Ready
        url: badge.logoUrl
        height: 30
        sourceSize.height: 60
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    Label {
        objectName: "providerName"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, 200)
        text: badge.provider ? badge.provider.name : ""
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 15
        font.bold: true
        elide: Text.ElideRight
    }
}
