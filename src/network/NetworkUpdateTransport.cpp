/*
 * Downloads each URL given to get through one shared access manager, keeping the body in memory or
 * streaming it into a file, and reports once through the finished callback. Each reply stays in
 * fRunning from start until its finished signal, so the destructor can reach the replies still
 * open. The finished handler sorts the outcome into time-out, network error, non-2xx status or
 * success.
 */
#include "NetworkUpdateTransport.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

using namespace Qt::StringLiterals;

NetworkUpdateTransport::NetworkUpdateTransport(QObject *parent)
    : QObject(parent), fNetwork(new QNetworkAccessManager(this))
{
}

NetworkUpdateTransport::~NetworkUpdateTransport()
{
    // Disconnecting first keeps abort's finished signal from reaching the lambda, so no callback
    // runs on a transport being destroyed.
    for (const QPointer<QNetworkReply> &reply : std::as_const(fRunning)) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
        }
    }
}

void NetworkUpdateTransport::get(const QUrl &url, const QString &saveAs, Progress progress, Finished finished)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", acceptHeader());
    request.setRawHeader("User-Agent", userAgent());
    // Redirects are not followed, so a 3xx status lands in the non-2xx branch below and is
    // reported as an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(TimeoutMs);

    std::shared_ptr<QFile> file;
    if (!saveAs.isEmpty()) {
        file = std::make_shared<QFile>(saveAs);
        // A file that cannot be opened reports failure at once, before any request is sent.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Reply failed;
            failed.error = u"Cannot create file %1: %2"_s.arg(saveAs, file->errorString());
            finished(failed);
            return;
        }
    }

    QNetworkReply *reply = fNetwork->get(request);
    fRunning.append(reply);
    if (progress)
        connect(reply, &QNetworkReply::downloadProgress, this, [progress](qint64 soFar, qint64 total) {
            progress(soFar, total);
        });
    if (file)
        connect(reply, &QNetworkReply::readyRead, this, [reply, file] { file->write(reply->readAll()); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, file, finished] {
        fRunning.removeAll(reply);
        reply->deleteLater();
        Reply result;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            // Nothing else cancels a request: the transfer time-out did.
            result.error = u"Read timed out."_s;
        } else if (reply->error() != QNetworkReply::NoError && status == 0) {
            result.error = reply->errorString();
        } else if (status < 200 || status > 299) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            // An empty reason phrase leaves a trailing space, which trimmed drops, so a 404 with
            // no phrase gives "HTTP/1.1 404".
            result.error = u"HTTP/1.1 %1 %2"_s.arg(status).arg(reason).trimmed();
        } else {
            result.ok = true;
        }
        if (file) {
            // Only the unread tail is written here, since earlier chunks went through readyRead;
            // on failure the file is closed without it.
            if (result.ok)
                file->write(reply->readAll());
            if (result.ok && !file->flush())
                result = Reply{false, {}, u"Cannot write file %1: %2"_s.arg(file->fileName(), file->errorString())};
            file->close();
        } else if (result.ok) {
            result.body = reply->readAll();
        }
        finished(result);
    });
}

// What the program asks the module for: a transport of its own, which it deletes.
extern "C" Q_DECL_EXPORT UpdateTransport *vimselOpenUpdateTransport()
{
    return new NetworkUpdateTransport;
}
