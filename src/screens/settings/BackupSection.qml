import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Velmora

// "Backup": the saved providers, their personal lists and the settings to a JSON file and back,
// through the desktop's file dialogs. An import that would write over what is kept asks first.
SettingsSection {
    id: section
    title: "Backup"

    // Something was imported: the page shows the values anew.
    signal imported()
    // The result below the buttons is to be scrolled into view, as the focused control is.
    signal showRequested(Item item)

    BackupSectionState {
        id: backup
        objectName: "backupState"
        onQuestionRequested: question.open()
        onImported: section.imported()
    }

    Label {
        Layout.fillWidth: true
        text: "Guarda num arquivo JSON os provedores salvos, suas listas pessoais e as configurações. "
              + "As senhas não vão no arquivo: depois de importar, digite-as de novo ao entrar. "
              + "Endereços de playlist M3U vão como estão; guarde o arquivo com cuidado. "
              + "De uma playlist de arquivo vai só o caminho do original: \"Atualizar\" a copia de novo."
        textFormat: Text.PlainText
        color: "#9E9E9E"
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        FocusButton {
            id: exportButton
            objectName: "backupExportButton"
            label: "EXPORTAR..."
            iconCode: "\ue2c4"  // file_download
            implicitHeight: 44
            onClicked: {
                exportDialog.selectedFile = exportDialog.currentFolder + "/" + backup.defaultFileName()
                exportDialog.open()
            }
        }
        FocusButton {
            id: importButton
            objectName: "backupImportButton"
            label: "IMPORTAR..."
            iconCode: "\ue2c6"  // file_upload
            implicitHeight: 44
            buttonColor: "#616161"
            onClicked: importDialog.open()
        }
        // The buttons stay enabled, so that the focus can come back to them; the state ignores
        // them while it works.
        BusyIndicator {
            visible: backup.busy
            running: visible
            implicitWidth: 32
            implicitHeight: 32
        }
    }

    Label {
        id: messageLabel
        objectName: "backupMessage"
        visible: text !== ""
        onHeightChanged: if (visible) section.showRequested(messageLabel)
        onYChanged: if (visible) section.showRequested(messageLabel)
        Layout.fillWidth: true
        text: backup.message
        textFormat: Text.PlainText
        color: backup.refused ? "#F44336" : "#81C784"
        wrapMode: Text.Wrap
    }

    FileDialog {
        id: exportDialog
        objectName: "backupExportDialog"
        title: "Exportar backup"
        fileMode: FileDialog.SaveFile
        acceptLabel: "Salvar"
        rejectLabel: "Cancelar"
        currentFolder: backup.startFolder
        defaultSuffix: "json"
        nameFilters: ["Backup do Velmora Player (*.json)", "Todos os arquivos (*)"]
        onAccepted: {
            exportButton.forceActiveFocus()
            backup.exportTo(selectedFile)
        }
        onRejected: exportButton.forceActiveFocus()
    }

    FileDialog {
        id: importDialog
        objectName: "backupImportDialog"
        title: "Importar backup"
        fileMode: FileDialog.OpenFile
        acceptLabel: "Abrir"
        rejectLabel: "Cancelar"
        currentFolder: backup.startFolder
        nameFilters: ["Backup do Velmora Player (*.json)", "Todos os arquivos (*)"]
        onAccepted: {
            importButton.forceActiveFocus()
            backup.importFrom(selectedFile)
        }
        onRejected: importButton.forceActiveFocus()
    }

    BackupQuestionDialog {
        id: question
        text: backup.question
        onReplaceChosen: backup.replaceExisting()
        onKeepChosen: backup.keepExisting()
        onRejected: backup.cancelImport()
        onClosed: importButton.forceActiveFocus()
    }
}
