#include "foundation/property_list.h"

#include <gtest/gtest.h>

#include "foundation/array.h"
#include "foundation/data.h"
#include "foundation/dictionary.h"
#include "foundation/number.h"

namespace {

TEST(PropertyList, ReadsEveryKindOfValue) {
  std::string error;
  NSObject* root = PropertyListCreateFromXML(
      R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>NSMainNibFile</key><string>MainMenu</string>
  <key>Escaped</key><string>a &lt;b&gt; &amp; &#x20AC;</string>
  <key>Count</key><integer> -42 </integer>
  <key>Ratio</key><real>0.25</real>
  <key>Yes</key><true/>
  <key>No</key><false/>
  <key>Bytes</key><data>AAEC</data>
  <key>List</key><array><string>x</string><dict/></array>
  <key>Empty</key><string></string>
</dict>
</plist>)",
      &error);
  ASSERT_NE(root, nullptr) << error;
  auto* dict = dynamic_cast<NSDictionary*>(root);
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->count(), 9);
  EXPECT_EQ(static_cast<NSString*>(dict->objectForKey("NSMainNibFile"))->utf8(), "MainMenu");
  EXPECT_EQ(static_cast<NSString*>(dict->objectForKey("Escaped"))->utf8(), "a <b> & €");
  EXPECT_EQ(static_cast<NSNumber*>(dict->objectForKey("Count"))->longLongValue(), -42);
  EXPECT_EQ(static_cast<NSNumber*>(dict->objectForKey("Ratio"))->doubleValue(), 0.25);
  EXPECT_TRUE(static_cast<NSNumber*>(dict->objectForKey("Yes"))->boolValue());
  EXPECT_FALSE(static_cast<NSNumber*>(dict->objectForKey("No"))->boolValue());
  auto* bytes = dynamic_cast<NSData*>(dict->objectForKey("Bytes"));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes->length(), 3);
  auto* list = dynamic_cast<NSArray*>(dict->objectForKey("List"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  EXPECT_NE(dynamic_cast<NSDictionary*>(list->objectAtIndex(1)), nullptr);
  EXPECT_EQ(static_cast<NSString*>(dict->objectForKey("Empty"))->length(), 0);
  EXPECT_EQ(dict->objectForKey("Missing"), nullptr);
  root->release();
}

struct Malformed {
  const char* xml;
  const char* says;
};

TEST(PropertyList, MalformedTextSaysWhere) {
  const Malformed cases[] = {
      {"<plist><dict><key>a</key><string>x</dict></plist>", "line 1"},
      {"<plist><dict>\n<key>a</key>\n</dict></plist>", "line 3 char"},
      {"<plist><dict><string>x</string></dict></plist>", "needs a <key>"},
      {"<plist><dict><key>a</key><key>b</key></dict></plist>", "two <key>s"},
      {"<plist><key>a</key></plist>", "outside a dictionary"},
      {"<plist><dict/><dict/></plist>", "one root object"},
      {"<plist><dict><key>n</key><integer>12x</integer></dict></plist>", "<integer> holds '12x'"},
      {"<plist><dict><key>n</key><widget/></dict></plist>", "unknown element <widget>"},
      {"<plist><dict>loose</dict></plist>", "text outside a value"},
      {"<plist></plist>", "no property list"},
      {"", "Document was empty"},
      {"<plist><dict><key>a</key><string>x</string>", "line 1"},
  };
  for (const Malformed& c : cases) {
    std::string error;
    NSObject* root = PropertyListCreateFromXML(c.xml, &error);
    EXPECT_EQ(root, nullptr) << c.xml;
    if (root) root->release();
    EXPECT_NE(error.find(c.says), std::string::npos) << c.xml << " -> " << error;
  }
}

TEST(Dictionary, LaterValuesReplaceEarlierOnesAndKeysKeepTheirOrder) {
  auto* dict = new NSDictionary();
  NSString* a = NSString::createWithUTF8("a");
  NSString* b = NSString::createWithUTF8("b");
  NSString* a_again = NSString::createWithUTF8("a");
  dict->setObject(b, a);
  dict->setObject(a, b);
  dict->setObject(b, a_again);
  EXPECT_EQ(dict->count(), 2);
  EXPECT_EQ(dict->objectForKey(a_again), b);
  EXPECT_EQ(dict->allKeys()[0]->utf8(), "a");
  EXPECT_EQ(CFDictionaryGetValue(nullptr, a), nullptr);
  dict->release();
  EXPECT_EQ(a->retainCount(), 1u);
  EXPECT_EQ(b->retainCount(), 1u);
  a->release();
  b->release();
  a_again->release();
}

}  // namespace
