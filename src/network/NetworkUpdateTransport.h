#pragma once

#include "update/UpdateTransport.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// The update check's requests over the network, in a module of their own
// (libvimsel_network) that the program loads with the first check: linked into the
// program, the network libraries would add their loading to every start. One access
// manager serves every request, so the cookies a server sets come back with the next
// request. Requests still running when the transport goes are aborted without a word.
class NetworkUpdateTransport : public QObject, public UpdateTransport {
    Q_OBJECT
public:
    explicit NetworkUpdateTransport(QObject *parent = nullptr);
    ~NetworkUpdateTransport() override;

    void get(const QUrl &url, const QString &saveAs, Progress progress, Finished finished) override;

private:
    QNetworkAccessManager *fNetwork;
    QList<QPointer<QNetworkReply>> fRunning;
};
