#include "skUseStract.h"

#include "Convert.h"
#include "DatPack.h"
#include "Errors.h"
#include "PakIniFile.h"
#include "PathUtils.h"
#include "Platform.h"
#include "ValueUtils.h"
#include "skApplication.h"
#include "skForm.h"
#include "skLayout.h"
#include "skObjectTypes.h"
#include "skPopMenu.h"
#include "skScrollBox.h"
#include "skSectionKeys.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolTip>
#include <algorithm>

namespace {

// A value every reading of a size takes as this number of pixels: digits, maybe a minus.
bool PlainPixels(const QString& value)
{
    const QStringView digits =
        value.startsWith(QLatin1Char('-')) ? QStringView(value).mid(1) : QStringView(value);
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    return std::all_of(digits.begin(), digits.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The section's keys resize the control in both directions, whatever size it had before.
bool SizedByKeys(const QStringList& lines)
{
    return PlainPixels(sksection::Value(lines, QLatin1String("width"))) &&
           PlainPixels(sksection::Value(lines, QLatin1String("height")));
}

// The widget children of a container go into: the content of a scroll box.
QWidget* ChildArea(QWidget* container)
{
    if (auto* box = qobject_cast<QScrollArea*>(container))
        return box->widget() ? box->widget() : box;
    return container;
}

} // namespace

struct TSkStract::Entry
{
    QString name;
    QString master; // lower case
    QString type;   // lower case
    QStringList lines;
    bool done = false;
};

TSkStract::TSkStract(TSkForm* form, const QString& structFile) : Form(form)
{
    Skins = std::make_unique<TSkSkin>(form);
    Form->OnMaximize = [this] { FormMaximize(); };
    Form->OnAction = [this](RHelpAction& action) { DoAction(action); };
    Form->StructFile = structFile;
}

TSkStract::~TSkStract()
{
    Ini.reset();
    closeSplash();
    qApp->removeEventFilter(this);
    if (Form) {
        Form->OnMaximize = nullptr;
        Form->OnAction = nullptr;
        Form->OnFormResize = nullptr;
        Form->OnBeforeResize = nullptr;
    }
    m_destroying = true;
    // Children were created after their parents: freeing from the end frees each once.
    for (qsizetype i = Objects.size() - 1; i >= 0; --i)
        delete Objects[i].data();
    Objects.clear();
    m_lists.clear();
    m_byName.clear();
    Skins.reset();
}

void TSkStract::LoadStructure()
{
    Ini = std::make_unique<TPakIniFile>(Form->StructFile);
    build();
}

void TSkStract::LoadStructureText(const QString& text)
{
    Ini = std::make_unique<TPakIniFile>();
    Ini->SetText(text);
    build();
}

void TSkStract::build()
{
    QStringList sections;
    Ini->ReadSections(sections);
    if (sections.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Нету данных в ") + Form->StructFile +
                                    QStringLiteral(". Это безусловно End..."));
        return;
    }

    std::vector<Entry> entries;
    entries.reserve(size_t(sections.size()));
    Objects.reserve(Objects.size() + sections.size());
    m_byName.reserve(m_byName.size() + sections.size());
    for (const QString& name : std::as_const(sections)) {
        Entry e;
        e.name = name;
        e.lines.reserve(16); // kept by the read, which clears and appends
        Ini->ReadSectionValues(name, e.lines);
        e.master = sksection::Value(e.lines, QLatin1String("master")).toLower();
        e.type = sksection::Value(e.lines, QLatin1String("type")).toLower();
        entries.push_back(std::move(e));
    }

    formPass(entries);
    // Menus first: any object may name one.
    for (Entry& e : entries) {
        if (!e.done && e.type == QLatin1String("pop_menu")) {
            e.done = true;
            guarded([&] { makeObject(Form, e.name, e.type, &e.lines); });
        }
    }
    buildObjects(entries);
    // Sizes changed while hidden send no events: the scroll boxes take their children's now.
    for (const auto& w : List(QStringLiteral("scroll_box")))
        if (auto* box = qobject_cast<TSkScrollBox*>(w.data()))
            box->FitContent();

    if (!Form->StartAction.isEmpty())
        guarded([&] { RunAction(Form->StartAction); });
    if (SplashCloseAuto)
        closeSplash();
    else if (SplashBar)
        SplashBar->setValue(SplashBar->maximum());

    Form->OnFormResize = [this](int w, int h) { FormResize(w, h); };
    Form->OnBeforeResize = [this] { ApplyPercentSizes(); };
    qApp->installEventFilter(this); // ShowHint
}

void TSkStract::formPass(std::vector<Entry>& entries)
{
    for (Entry& e : entries) {
        if (e.done || e.type != QLatin1String("form"))
            continue;
        e.done = true;
        const QString color = sksection::Value(e.lines, QLatin1String("color"));
        m_formName = e.name.toLower();
        guarded([&] { makeObject(Form, e.name, e.type, &e.lines); });
        if (!color.isEmpty())
            guarded([&] { Form->PageColor = ParseColor(color); });
        addPage();
    }
}

QWidget* TSkStract::addPage()
{
    if (!Form->Pages) {
        Form->Pages = new QStackedWidget(Form);
        Form->Pages->setObjectName(QStringLiteral("Pages"));
        Form->Pages->setGeometry(Form->rect());
        if (Form->Moving)
            Form->AttachMoving(Form->Pages);
    }
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("p%1").arg(Form->Pages->count()));
    Form->Pages->addWidget(page);
    page->resize(Form->Pages->size());
    Form->Pages->setCurrentWidget(page);
    if (Form->Moving)
        Form->AttachMoving(page);
    PageIndex = Form->Pages->currentIndex();
    return page;
}

QWidget* TSkStract::currentPage()
{
    // A structure without a form section still gets one page to put its objects on.
    if (!Form->Pages || Form->Pages->count() == 0)
        addPage();
    return Form->Pages->widget(PageIndex);
}

void TSkStract::buildObjects(std::vector<Entry>& entries)
{
    // Children by master, in file order: each container takes its own in one step, so the
    // whole build is linear in the number of sections.
    QHash<QString, std::vector<int>> byMaster;
    std::vector<int> topLevel;
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry& e = entries[size_t(i)];
        if (e.done)
            continue;
        if (e.master.isEmpty() || e.master == m_formName)
            topLevel.push_back(i);
        else
            byMaster[e.master].push_back(i);
    }

    struct Frame
    {
        QWidget* container;
        std::vector<int> children;
        size_t next = 0;
    };
    auto take = [&](const QString& name) {
        std::vector<int> list;
        auto it = byMaster.find(name.toLower());
        if (it != byMaster.end()) {
            list = std::move(*it);
            byMaster.erase(it);
        }
        return list;
    };

    for (int top : topLevel) {
        Entry& e = entries[size_t(top)];
        if (e.done)
            continue;
        e.done = true;
        QWidget* page = currentPage();
        if (Form->PageColor.isValid()) {
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, Form->PageColor);
            page->setPalette(palette);
            page->setAutoFillBackground(true);
        }
        QWidget* container = nullptr;
        guarded([&] { container = makeObject(page, e.name, e.type, &e.lines); });
        if (!container)
            continue;
        // Depth first, parent first, with an explicit stack: nesting depth is the file's.
        std::vector<Frame> stack;
        stack.push_back({ChildArea(container), take(e.name), 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next >= frame.children.size()) {
                stack.pop_back();
                continue;
            }
            Entry& child = entries[size_t(frame.children[frame.next++])];
            if (child.done)
                continue;
            child.done = true;
            QWidget* parent = frame.container;
            QWidget* made = nullptr;
            guarded([&] { made = makeObject(parent, child.name, child.type, &child.lines); });
            if (made)
                stack.push_back({ChildArea(made), take(child.name), 0});
        }
    }

    // What is left names no created container: a misspelt master, a master that is no
    // container, or masters that only name each other.
    for (const Entry& e : entries) {
        if (!e.done)
            ShowError(QStringLiteral("LoadStructure. Объект ") + e.name +
                      QStringLiteral(" не создан: не найден контейнер ") + e.master);
    }
}

void TSkStract::AttachForm()
{
    if (Form->Pages && PageIndex < Form->Pages->count())
        Form->Pages->setCurrentIndex(PageIndex);
    Form->OnMaximize = [this] { FormMaximize(); };
    Form->OnFormResize = [this](int w, int h) { FormResize(w, h); };
    Form->OnAction = [this](RHelpAction& action) { DoAction(action); };
    FormResize(Form->width(), Form->height());
    SetMaxState(Form->isMaximized());
}

QWidget* TSkStract::MakeObject(QWidget* parent, const QString& name, const QString& typeName)
{
    return makeObject(parent, name, typeName, nullptr);
}

QWidget* TSkStract::makeObject(QWidget* parent, const QString& name, const QString& typeName,
                               const QStringList* lines)
{
    QStringList read;
    auto sectionLines = [&]() -> const QStringList& {
        if (!lines) {
            if (Ini)
                Ini->ReadSectionValues(name, read);
            lines = &read;
        }
        return *lines;
    };
    const QString type = typeName.toLower();
    const TObjectType* t = TObjectTypes::global().find(type);
    if (!t) {
        if (OnUnknownObject) {
            OnUnknownObject(parent, name, sectionLines(), type);
        } else {
            ShowError(QStringLiteral("MakeObject. Объект ") + name +
                      QStringLiteral(" имеет неизвестный тип ") + type);
        }
        return nullptr;
    }
    if (t->isForm) {
        applyKeys(Form, name, false, type, t, sectionLines());
        return nullptr;
    }
    if (!t->create)
        return nullptr;
    // Sizes of a container that changed while hidden are caught up before it gets children.
    SkLayout::relayout(parent);
    QWidget* control = t->create(*this, parent, name);
    if (!control)
        return nullptr;
    if (control->objectName().isEmpty())
        control->setObjectName(name);
    addToList(type, control);
    // Polishing again for a new theme is a large part of building a screen, so a control takes
    // its theme before show() polishes it, unless show() sizes it: that size comes from the
    // unthemed style, and only keys giving both width and height replace it.
    const bool sizedByKeys = t->applyKeys && SizedByKeys(sectionLines());
    const bool themeFirst = t->themed && sizedByKeys;
    if (themeFirst)
        TSkSkin::SetThemeObject(control, QStringLiteral("default"));
    if (!control->isWindow()) {
        SkLayout::manage(control);
        // The size its keys give it, so that show() does not measure its text (loading its
        // fonts) for a size they replace.
        if (sizedByKeys && !control->testAttribute(Qt::WA_Resized))
            control->resize(StrToInt(sksection::Value(sectionLines(), QLatin1String("width"))),
                            StrToInt(sksection::Value(sectionLines(), QLatin1String("height"))));
        control->show();
    }
    if (t->themed && !themeFirst)
        TSkSkin::SetThemeObject(control, QStringLiteral("default"));
    if (t->wire && !t->wireAfterKeys)
        t->wire(*this, control);
    if (t->applyKeys)
        applyKeys(control, name, false, type, t, sectionLines());
    if (t->afterKeys)
        t->afterKeys(*this, control);
    if (t->wire && t->wireAfterKeys)
        t->wire(*this, control);
    if (t->dragsWindow && Form->Moving)
        Form->AttachMoving(control);
    return t->container ? control : nullptr;
}

void TSkStract::addToList(const QString& type, QWidget* control)
{
    const QString name = control->objectName().toLower();
    Objects.append(control);
    m_lists[type].append(control);
    m_byName[name].append({control, type});
    // An object destroyed by anyone leaves every list.
    connect(control, &QObject::destroyed, this, [this, type, name](QObject* gone) {
        if (m_destroying)
            return;
        auto drop = [gone](ObjectList& list) {
            list.removeIf([gone](const QPointer<QWidget>& w) {
                return !w || static_cast<QObject*>(w.data()) == gone;
            });
        };
        drop(Objects);
        drop(m_lists[type]);
        m_byName[name].removeIf([gone](const Named& n) {
            return !n.widget || static_cast<QObject*>(n.widget.data()) == gone;
        });
    });
}

QWidget* TSkStract::FindControl(const QString& name) const
{
    const auto it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        return nullptr;
    for (const Named& n : *it)
        if (n.widget)
            return n.widget;
    return nullptr;
}

QWidget* TSkStract::FindComponent(const QString& name, const QString& type) const
{
    const auto it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        return nullptr;
    for (const Named& n : *it)
        if (n.widget && n.type == type)
            return n.widget;
    return nullptr;
}

QWidget* TSkStract::GetControl(const QString& name)
{
    QWidget* w = FindControl(name);
    if (!w)
        ShowError(QStringLiteral("GetControl. Не найден контрол: ") + name);
    return w;
}

QWidget* TSkStract::GetComponent(const QString& name, const QString& type)
{
    QWidget* w = FindComponent(name, type);
    if (!w)
        ShowError(QStringLiteral("GetComponent. Не найден контрол: ") + name);
    return w;
}

const TSkStract::ObjectList& TSkStract::List(const QString& type) const
{
    static const ObjectList empty;
    const auto it = m_lists.constFind(type);
    return it == m_lists.constEnd() ? empty : *it;
}

void TSkStract::ShowError(const QString& text)
{
    if (ShowErrors)
        platform::dialogs().error(Form->StructFile + QStringLiteral("\r\n") + text);
}

void TSkStract::reportStepError(const TError& error, const QString& key)
{
    // The message names the section and key, so the author finds the line.
    ShowError(key.isEmpty()
                  ? error.message()
                  : error.message() + QStringLiteral(" [") + m_section + QLatin1Char(']') + key);
}

void TSkStract::makeSplash(const QString& value)
{
    SplashStep = 1;
    QStringList parts = value.split(QLatin1Char('*'));
    const QString file = ResolvePath(parts.value(0), QString());
    QImageReader reader(file, file.toLower().endsWith(QLatin1String(".jpg")) ? "jpg" : "bmp");
    SplashBitmap = QPixmap::fromImage(reader.read());
    if (!SplashForm) {
        auto* splash = new QLabel(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                               Qt::WindowStaysOnTopHint);
        splash->setObjectName(QStringLiteral("Splash"));
        SplashForm = splash;
    }
    auto* splash = static_cast<QLabel*>(SplashForm.data());
    splash->setPixmap(SplashBitmap);
    splash->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!SplashBitmap.isNull())
        splash->resize(SplashBitmap.size());
    if (parts.size() > 1) {
        if (!SplashBar) {
            SplashBar = new QProgressBar(splash);
            SplashBar->setTextVisible(false);
            SplashBar->setRange(0, 100);
            SplashBar->setValue(0);
        }
        // step, left, top, width, height; the first part that is no number ends the reading.
        int numbers[5] = {SplashStep, SplashBar->x(), SplashBar->y(), SplashBar->width(),
                          SplashBar->height()};
        for (int i = 0; i < 5 && i + 1 < parts.size(); ++i) {
            bool ok = false;
            const int n = parts[i + 1].trimmed().toInt(&ok);
            if (!ok)
                break;
            numbers[i] = n;
        }
        SplashStep = numbers[0];
        SplashBar->setGeometry(numbers[1], numbers[2], numbers[3], numbers[4]);
        SplashBar->show();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().center() - splash->rect().center());
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
}

void TSkStract::closeSplash()
{
    delete SplashForm.data();
    SplashBitmap = QPixmap();
}

void TSkStract::StepSplash()
{
    if (!SplashBar)
        return;
    int value = SplashBar->value() + SplashStep;
    if (value > 100)
        value = SplashStep;
    SplashBar->setValue(value);
}

void TSkStract::FormResize(int width, int height)
{
    for (const auto& w : List(QStringLiteral("panel")))
        if (auto* panel = dynamic_cast<TSkPercentControl*>(w.data()))
            panel->ApplyCenter();
    for (const auto& w : List(QStringLiteral("parent_panel"))) {
        if (auto* panel = dynamic_cast<TSkPercentControl*>(w.data())) {
            panel->ApplyCenter();
            panel->ApplyPercent();
        }
    }
    if (ActionResize)
        RunAction(QStringLiteral("resize_form*%1*%2").arg(width).arg(height));
}

void TSkStract::ApplyPercentSizes()
{
    for (const auto& w : List(QStringLiteral("parent_panel"))) {
        auto* panel = dynamic_cast<TSkPercentControl*>(w.data());
        QWidget* parent = w ? w->parentWidget() : nullptr;
        if (!panel || !parent)
            continue;
        if (panel->WidthPercent != 0 && parent->width() >= 100)
            panel->WidthPercent = w->width() / (parent->width() / 100);
        if (panel->HeightPercent != 0 && parent->height() >= 100)
            panel->HeightPercent = w->height() / (parent->height() / 100);
    }
}

void TSkStract::FormMaximize()
{
    if (Form->MaxStateButtons.isEmpty() || Form->NormalStateButtons.isEmpty())
        return;
    SetMaxState(!Form->isMaximized());
}

void TSkStract::SetMaxState(bool maximized)
{
    const bool showErrors = ShowErrors;
    ShowErrors = false;
    auto apply = [this](const QString& names, bool visible) {
        for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (QWidget* button = FindComponent(name, QStringLiteral("sp_button")))
                button->setVisible(visible);
    };
    apply(Form->MaxStateButtons, maximized);
    apply(Form->NormalStateButtons, !maximized);
    ShowErrors = showErrors;
}

bool TSkStract::ShowHint(QWidget* widget, const QPoint& globalPos)
{
    auto* list = qobject_cast<QListWidget*>(widget);
    if (!list) {
        if (widget && widget->parentWidget())
            list = qobject_cast<QListWidget*>(widget->parentWidget());
        if (!list)
            return false;
    }
    const QPoint at = list->viewport()->mapFromGlobal(globalPos);
    const QListWidgetItem* item = list->itemAt(at);
    if (!item)
        return false;
    const QString text = item->text();
    if (QFontMetrics(QFont()).horizontalAdvance(text) <= list->width() - 25)
        return false;
    const QRect row = list->visualItemRect(item);
    const QPoint corner = list->viewport()->mapToGlobal(row.topLeft()) - QPoint(2, 1);
    QToolTip::showText(corner, text, list->viewport(), row);
    return true;
}

bool TSkStract::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == Form) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShowHint(static_cast<QWidget*>(watched), help->globalPos()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
