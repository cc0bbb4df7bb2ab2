#pragma once
// The ids of the main window's commands, as its menu items, accelerators and
// pop-up menu give them (resources/zeltor.rc).

enum CommandId : unsigned long {
    idHorizontal = 1107,
    idVertical = 1108,
    idViewSource = 1109,
    idViewDestination = 1110,
    idRotate = 1111,
    idReflectHorizontally = 1112,
    idReflectVertically = 1113,
    idTranspose = 1114,
    idCompressionOptions = 1115,
    idDecompressionOptions = 1116,
    idCrop = 1117,
    idOpen = 1118,
    idSave = 1119,
    idSaveAs = 1120,
    idAbout = 1121,
    idCloseView = 1122,
    idResize = 1123,
};
