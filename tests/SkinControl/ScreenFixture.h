/*
 * Gives a test one screen made from a structure text. The constructor writes the file and creates
 * the form and its builder, but loads nothing; build() and then show() do that, each returning the
 * screen so that calls can be chained.
 */
#pragma once

#include "PlatformStubs.h"
#include "SkTestMain.h"
#include "skForm.h"
#include "skUseStract.h"

#include <QFile>
#include <QStringList>
#include <QTest>
#include <memory>

// One screen built from a structure text written into the stand-in program folder. Every
// dialog is recorded; the actions that reach the screen are collected.
struct Screen
{
    explicit Screen(ScopedPlatform& platform, const QString& text,
                    const QString& fileName = QStringLiteral("struct_test.txt"),
                    bool withHandler = true)
    {
        Write(platform, fileName, text);
        form = std::make_unique<TSkForm>();
        stract = std::make_unique<TSkStract>(form.get(), fileName);
        if (withHandler)
            stract->setOnAction([this](RHelpAction& a) { actions << a.Command; });
    }
    ~Screen()
    {
        // The builder was given the form's pointer, so it goes first.
        stract.reset();
        form.reset();
    }

    Screen& build()
    {
        stract->LoadStructure();
        stract->AttachForm();
        return *this;
    }
    Screen& show()
    {
        form->show();
        QCoreApplication::processEvents();
        return *this;
    }
    QWidget* w(const QString& name) const { return stract->FindControl(name); }

    static void Write(ScopedPlatform& platform, const QString& fileName, const QString& text)
    {
        // The name is appended as it is, so programFolder() has to end with a separator. The file
        // is flushed and closed on return, before the builder is created.
        QFile file(platform.system.programFolder() + fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    std::unique_ptr<TSkForm> form;
    std::unique_ptr<TSkStract> stract;
    QStringList actions;
};
