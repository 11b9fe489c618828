#pragma once
// Opening a form modally on top of its opener. The program blocks in the
// form's own event loop until it closes; tests replace that with a modal
// show that returns at once, so they can drive the form and close it.
#include <functional>

class QDialog;

namespace platform {

// Runs `form` modally; a form with Qt::WA_DeleteOnClose is gone afterwards.
void runModal(QDialog *form);
void setModalRunner(std::function<void(QDialog *)> runner); // empty: exec() again

} // namespace platform
