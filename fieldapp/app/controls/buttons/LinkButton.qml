import Vumo.Field

/// Opens a web page.
TextLink {
    id: root

    required property string url

    text: link.caption(url)
    onClicked: link.open(url)

    LinkModel {
        id: link
    }
}
