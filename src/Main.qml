import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

ApplicationWindow {
    id: window
    title: "Velmora Player"
    width: AppConfig.windowSize.width
    height: AppConfig.windowSize.height
    visible: true
    color: "#212121"

    Material.theme: Material.Dark
    Material.primary: Material.Blue
    Material.accent: Material.Blue
    Material.background: "#212121"
}
