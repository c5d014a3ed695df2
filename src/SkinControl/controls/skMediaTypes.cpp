// The structure-file types "media" and "flash", and the commands that drive them.
#include "PathUtils.h"
#include "TSkFlash.h"
#include "TSkMedia.h"
#include "ValueUtils.h"
#include "skCommands.h"
#include "skForm.h"
#include "skKeyTable.h"
#include "skObjectTypes.h"
#include "skUseStract.h"

namespace {

using namespace sk::keys;

// The player's parent is the form, not the control it is declared under, so the shared make<> does
// not fit here. Display and action callback are set at creation, which puts them in place before a
// "load" key can run.
TObjectType mediaType()
{
    TObjectType t;
    t.name = QStringLiteral("media");
    // Owned by the form and never shown; the control it was declared under is its display.
    t.create = [](TSkStract& s, QWidget* parent, const QString& name) -> QWidget* {
        auto* media = new TSkMedia(s.form());
        media->setObjectName(name);
        media->SetDisplay(parent);
        media->OnAction = ScreenDispatch(s);
        return media;
    };
    using M = TSkMedia;
    // "load" resolves its path with ProgramFolder() as the base, while the media_load command
    // hands its text to LoadMedia as it stands.
    t.applyKey = keyTable<M>({
        {"load",
         [](TSkStract&, M& c, const QString& v) { c.LoadMedia(ResolvePath(v, ProgramFolder())); }},
        {"track_bar",
         [](TSkStract& s, M& c, const QString& v) {
             // The bar has to be known to the builder by now; a name that finds none leaves the
             // player's bar unchanged.
             if (TSkTrackBar* bar = s.GetTrackBar(v))
                 c.SetTrackBar(bar);
         }},
    });
    return t;
}

TObjectType flashType()
{
    TObjectType t;
    t.name = QStringLiteral("flash");
    t.container = true;
    t.create = [](TSkStract& s, QWidget* parent, const QString& name) -> QWidget* {
        auto* flash = new TSkFlash(parent);
        flash->setObjectName(name);
        flash->OnAction = ScreenDispatch(s);
        return flash;
    };
    using F = TSkFlash;
    t.applyKey = keyTable<F>({
        {"track_bar",
         [](TSkStract& s, F& c, const QString& v) {
             if (TSkTrackBar* bar = s.GetTrackBar(v))
                 c.SetTrackBar(bar);
         }},
        {"loop", [](TSkStract&, F& c, const QString& v) { c.SetLoop(ParseBool(v, false)); }},
        {"load",
         [](TSkStract&, F& c, const QString& v) {
             // Playback starts only when the movie loaded, and frame 1 is chosen before Play. The
             // flash_load command plays without choosing a frame.
             if (c.LoadMovie(ResolvePath(v, ProgramFolder()))) {
                 c.GotoFrame(1);
                 c.Play();
             }
         }},
    });
    return t;
}

using P = const QString&;

// Wraps an operation on a player as a command handler: p1 names the player, p2 goes on to op, and
// an unknown name does nothing. op is copied into the handler, which outlives this call, so it
// must not refer to locals of the caller.
template <class Op> TCommandHandler MediaCommand(Op op)
{
    return [op](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
        if (TSkMedia* media = s.GetMedia(p1))
            op(*media, p2);
    };
}

template <class Op> TCommandHandler FlashCommand(Op op)
{
    return [op](TSkStract& s, const RCommand&, RHelpAction&, P p1, P p2) {
        if (TSkFlash* flash = s.GetFlash(p1))
            op(*flash, p2);
    };
}

} // namespace

void RegisterMediaControls(TObjectTypes& types)
{
    types.add(mediaType());
    types.add(flashType());
}

// Controls are looked up when a command runs, so none has to exist at registration.
void RegisterMediaCommands(TCommandTable& t)
{
    t.add(QStringLiteral("media_load"),
          MediaCommand([](TSkMedia& m, P file) { m.LoadMedia(file); }));
    t.add(QStringLiteral("media_play"), MediaCommand([](TSkMedia& m, P) { m.PlayMedia(); }));
    t.add(QStringLiteral("media_pause"), MediaCommand([](TSkMedia& m, P) { m.PauseMedia(); }));
    t.add(QStringLiteral("media_stop"), MediaCommand([](TSkMedia& m, P) { m.StopMedia(); }));

    t.add(QStringLiteral("flash_view"), FlashCommand([](TSkFlash& f, P) { f.OpenInViewer(); }));
    t.add(QStringLiteral("flash_load"), FlashCommand([](TSkFlash& f, P file) {
              if (f.LoadMovie(file))
                  f.Play();
          }));
    t.add(QStringLiteral("flash_play"), FlashCommand([](TSkFlash& f, P) { f.Play(); }));
    t.add(QStringLiteral("flash_stop"), FlashCommand([](TSkFlash& f, P) {
              // Goes to frame number 0 after halting, which sets this command apart from
              // flash_pause: that one stops the movie and leaves the frame alone.
              f.Stop();
              f.SetFrameNum(0);
          }));
    t.add(QStringLiteral("flash_pause"), FlashCommand([](TSkFlash& f, P) {
              // Works as a toggle. A running movie stops where it is; a stopped one at frame 12 is
              // sent to frame 11 and plays on from there.
              if (f.Playing()) {
                  f.Stop();
              } else {
                  f.GotoFrame(f.FrameNum() - 1); // held at frame 0
                  f.Play();
              }
          }));
}
