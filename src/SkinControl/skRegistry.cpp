/*
 * Keeps one process-wide, non-owning pointer to the installed registry; a dying registry clears it
 * only if it is still the installed one.
 */
#include "skRegistry.h"

namespace {

const TSkRegistry* Installed = nullptr;

} // namespace

TSkRegistry::~TSkRegistry()
{
    if (Installed == this)
        Installed = nullptr;
}

void TSkRegistry::freeze()
{
    m_types.freeze();
    m_commands.freeze();
}

void TSkRegistry::install()
{
    Installed = this;
}

const TSkRegistry* TSkRegistry::installed()
{
    return Installed;
}

void RegisterSkinControl(TSkRegistry& registry)
{
    RegisterSkinControlTypes(registry.types());
    RegisterSkinControlCommands(registry.commands());
}
