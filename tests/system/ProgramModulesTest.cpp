// The program's modules: printing and the HTTPS fetch are loaded from the
// program's folder when first used, so that the program itself starts
// without Qt Print Support and Qt Network.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include "TestSupport.h"
#include "platform/HttpFetch.h"
#include "platform/ModulePrinter.h"
#include "platform/ProgramModule.h"

namespace gly {
namespace {

using namespace gly::test;

TEST(ProgramModules, EachIsFoundBesideTheProgramAndNothingElseIs) {
  EXPECT_NE(ProgramModuleFunction(QStringLiteral("glyphora_print"), "glyphora_new_printer"), nullptr);
  EXPECT_NE(ProgramModuleFunction(QStringLiteral("glyphora_net"), "glyphora_new_fetch"), nullptr);
  EXPECT_EQ(ProgramModuleFunction(QStringLiteral("glyphora_net"), "no_such_function"), nullptr);
  EXPECT_EQ(ProgramModuleFunction(QStringLiteral("glyphora_none"), "glyphora_new_printer"), nullptr);
  // The fetcher the program gets still refuses what is not https, asking
  // nobody.
  EXPECT_FALSE(HttpFetch::Current().Get(QUrl(QStringLiteral("http://127.0.0.1:9/notes.txt"))));
}

TEST(ProgramModules, TheProgramItselfNeedsNeitherPrintSupportNorNetwork) {
  QString out;
  ASSERT_EQ(RunProgram(QStringLiteral("readelf"), {"-d", QCoreApplication::applicationDirPath() + "/glyphora"}, &out), 0)
      << out.toStdString();
  ASSERT_TRUE(out.contains("libQt6Widgets")) << out.toStdString();
  EXPECT_FALSE(out.contains(QRegularExpression("libQt6(Network|PrintSupport)"))) << out.toStdString();
}

}  // namespace
}  // namespace gly
