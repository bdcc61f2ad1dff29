/*
 * Opens the update check's network transport by resolving a factory function in the program's
 * network module and calling it. If the module or its symbol cannot be resolved, or the factory
 * returns null, a fallback transport answers every request with a failed Reply that carries the
 * loader's error text.
 */
#include "update/NetworkTransport.h"

#include "util/ProgramModule.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using OpenUpdateTransport = UpdateTransport *(*)();

class UnavailableTransport : public UpdateTransport {
public:
    explicit UnavailableTransport(QString why) : fWhy(std::move(why)) {}

    void get(const QUrl &, const QString &, Progress, Finished finished) override
    {
        // Answered from the event loop, like any request, unless the transport goes
        // first.
        QTimer::singleShot(0, &fAlive, [why = fWhy, finished = std::move(finished)] {
            finished(Reply{false, {}, why});
        });
    }

private:
    QString fWhy;
    QObject fAlive;
};

} // namespace

std::unique_ptr<UpdateTransport> NetworkTransport::open()
{
    QString error;
    const auto openTransport = reinterpret_cast<OpenUpdateTransport>(
        ProgramModule::resolve(u"vimsel_network"_s, "vimselOpenUpdateTransport", &error));
    // A null factory and a factory that returns null both fall through to the fallback.
    if (UpdateTransport *transport = openTransport ? openTransport() : nullptr)
        return std::unique_ptr<UpdateTransport>(transport);
    return std::make_unique<UnavailableTransport>(error.isEmpty() ? u"No network module"_s : error);
}
