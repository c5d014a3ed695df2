#pragma once

#include <functional>

class TCommandTable;
class TObjectTypes;
class TSkStract;
struct RHelpAction;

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

// What a panel or a strip raises goes to its screen's dispatcher, while the screen is there.
std::function<void(RHelpAction&)> ScreenDispatch(TSkStract& stract);
