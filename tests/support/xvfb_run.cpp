/*
 * Starts Xvfb on a free display, reruns this program against it on xcb with a filter that picks
 * the given tests, and then ends the server. When Xvfb is missing, or the server or the xcb
 * platform cannot start, the result is marked skipped instead of failed.
 */
#include "support/xvfb_run.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

namespace zvtest {

namespace {

void End(QProcess& process) {
  process.terminate();
  // Gives the process up to five seconds to end after terminate, then kills it and waits as long
  // again.
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace

XvfbRun RunUnderXvfb(const QString& filter, int timeoutMs) {
  XvfbRun result;
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    result.skipped = true;
    result.why = "Xvfb is not installed";
    return result;
  }
  QProcess server;
  // -displayfd 1: the server picks a free display and writes its number.
  server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
  QByteArray number;
  while (!number.contains('\n') && server.waitForReadyRead(10000)) number += server.readAllStandardOutput();
  bool ok = false;
  // Empty or partial output fails toInt, which leaves ok false.
  const int display = number.trimmed().toInt(&ok);
  if (!ok) {
    End(server);
    result.skipped = true;
    result.why = "Xvfb did not start: " + server.readAllStandardError().toStdString();
    return result;
  }

  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
  // These are removed so the child reaches only the fresh server and does not carry over the
  // caller's X or Wayland session settings.
  env.remove(QStringLiteral("XAUTHORITY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  result.finished = run.waitForFinished(timeoutMs);
  if (!result.finished) {
    run.kill();
    run.waitForFinished(5000);
  }
  result.output = run.readAll();
  // A crash or a kill reports -1.
  result.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
  End(server);

  // These messages mean the child never reached the display or loaded its plugin, so the run
  // counts as skipped; why keeps the last 400 bytes of output.
  if (result.output.contains("could not connect to display") ||
      result.output.contains("Could not load the Qt platform plugin")) {
    result.skipped = true;
    result.why = "no xcb platform: " + result.output.right(400).toStdString();
  }
  return result;
}

bool OnXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace zvtest
