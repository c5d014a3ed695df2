#pragma once

class TCommandTable;
class TObjectTypes;

// The "html" object type and the "html_*" commands; called once at start-up.
void RegisterHtmlTypes(TObjectTypes& types);
void RegisterHtmlCommands(TCommandTable& commands);
