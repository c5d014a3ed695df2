#pragma once

class TCommandTable;
class TObjectTypes;

// The "html" object type and the "html_*" commands; called once at start-up. The commands'
// registration also installs the picture viewer and the printing of pictures.
void RegisterHtmlTypes(TObjectTypes& types);
void RegisterHtmlCommands(TCommandTable& commands);

// The tables ("grid", "html_grid"; GridTypes.cpp), the image strip ("list_img";
// ListImgTypes.cpp) and the print preview's commands (PrintPreview.cpp), registered with the
// panel's.
void RegisterGridTypes(TObjectTypes& types);
void RegisterListImgTypes(TObjectTypes& types);
void RegisterGridCommands(TCommandTable& commands);
void RegisterPrintCommands(TCommandTable& commands);
