#pragma once

#include "skCommands.h"
#include "skObjectTypes.h"

// The tables a screen builder works from: the structure-file types and the generic commands.
// The program (and every test, tool, benchmark or fuzzer that builds screens) creates one at
// start-up, fills it by the Register... functions in a fixed order, freezes it and installs it;
// builders made without a registry use the installed one.
class TSkRegistry
{
public:
    TSkRegistry() = default;
    ~TSkRegistry();
    TSkRegistry(const TSkRegistry&) = delete;
    TSkRegistry& operator=(const TSkRegistry&) = delete;

    TObjectTypes& types() { return m_types; }
    const TObjectTypes& types() const { return m_types; }
    TCommandTable& commands() { return m_commands; }
    const TCommandTable& commands() const { return m_commands; }

    void freeze();
    bool isFrozen() const { return m_types.isFrozen() && m_commands.isFrozen(); }

    // Makes this the registry of builders given none; it stays so until another is installed
    // or this one is destroyed.
    void install();
    static const TSkRegistry* installed();

private:
    TObjectTypes m_types;
    TCommandTable m_commands;
};

// The builder's own types and commands (RegisterSkinControlTypes, RegisterSkinControlCommands).
void RegisterSkinControl(TSkRegistry& registry);
