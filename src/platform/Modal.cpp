#include "platform/Modal.h"

#include "platform/Sound.h"

#include <QDialog>

namespace platform {
namespace {
std::function<void(QDialog *)> g_runner;
}

void runModal(QDialog *form)
{
    // Each form tells its own first sound that cannot play.
    const SoundOpening opening;
    if (g_runner) {
        g_runner(form);
        return;
    }
    form->exec();
}

void setModalRunner(std::function<void(QDialog *)> runner)
{
    g_runner = std::move(runner);
}

} // namespace platform
