#pragma once

#include <exception>
#include <utility>

namespace co2 {

// The one place where an error raised inside a command is caught: it is shown by the default
// error report (message and ".") and the program runs on.
void reportError(const std::exception& error);

template <typename F> void runGuarded(F&& command)
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

// Wraps a handler for connect(): Qt must never see an exception leave a slot. The signal's
// arguments are dropped. Connect it with `object` as context so that it dies with the object:
// connect(button, &QPushButton::clicked, this, guarded(this, &TMainForm::NewClick)).
template <typename Object, typename Handler> auto guarded(Object* object, Handler handler)
{
    return [object, handler](auto&&...) { runGuarded([&] { (object->*handler)(); }); };
}

} // namespace co2
