/*
 * Checks how XML property lists turn into objects and how dictionaries keep their keys. The
 * PropertyList tests hand a text to PropertyListCreateFromXML together with an error string: a
 * well-formed text gives a root object, which is adopted into a Ref and read through casts and
 * objectForKey, while a malformed one gives null and a message that is searched for a fragment.
 * Large and deeply nested texts are built in code to exercise the limits. The Dictionary tests
 * fill an NSDictionary directly, without XML, to pin down replacement, key equality and reference
 * counts.
 */
#include "foundation/property_list.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/array.h"
#include "foundation/data.h"
#include "foundation/dictionary.h"
#include "foundation/number.h"
#include "foundation/ref.h"

namespace {

TEST(PropertyList, ReadsEveryKindOfValue) {
  std::string error;
  // The parser returns a reference the caller owns, so adopt takes it over without retaining again
  // and the whole tree goes when root does.
  const Ref<NSObject> root = adopt(PropertyListCreateFromXML(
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
      &error));
  ASSERT_NE(root, nullptr) << error;
  auto* dict = dynamic_cast<NSDictionary*>(root.get());
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->count(), 9);
  EXPECT_EQ(static_cast<NSString*>(dict->objectForKey("NSMainNibFile"))->utf8(), "MainMenu");
  // Both named entities and the numeric reference &#x20AC; must arrive decoded, the latter as the
  // euro sign.
  EXPECT_EQ(static_cast<NSString*>(dict->objectForKey("Escaped"))->utf8(), "a <b> & €");
  // The spaces around -42 in the text are ignored, unlike the trailing letter in the 12x of the
  // malformed cases.
  EXPECT_EQ(static_cast<NSNumber*>(dict->objectForKey("Count"))->longLongValue(), -42);
  // Exact comparison works because 0.25 is a power of two and has no rounding in binary.
  EXPECT_EQ(static_cast<NSNumber*>(dict->objectForKey("Ratio"))->doubleValue(), 0.25);
  EXPECT_TRUE(static_cast<NSNumber*>(dict->objectForKey("Yes"))->boolValue());
  EXPECT_FALSE(static_cast<NSNumber*>(dict->objectForKey("No"))->boolValue());
  auto* bytes = dynamic_cast<NSData*>(dict->objectForKey("Bytes"));
  ASSERT_NE(bytes, nullptr);
  // Four base64 characters without padding carry 24 bits, so AAEC decodes to the three bytes 0, 1
  // and 2.
  EXPECT_EQ(bytes->length(), 3);
  auto* list = dynamic_cast<NSArray*>(dict->objectForKey("List"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  EXPECT_NE(dynamic_cast<NSDictionary*>(list->objectAtIndex(1)), nullptr);
  // An empty element is still an entry: it yields a string of length zero, whereas an absent key
  // yields null, as the next check shows.
  EXPECT_EQ(static_cast<NSString*>(dict->objectForKey("Empty"))->length(), 0);
  EXPECT_EQ(dict->objectForKey("Missing"), nullptr);
}

// One bad text and a fragment its error message must contain; the wording around the fragment is
// left free.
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
    const Ref<NSObject> root = adopt(PropertyListCreateFromXML(c.xml, &error));
    EXPECT_EQ(root, nullptr) << c.xml;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.xml << " -> " << error;
  }
}

// Wraps `inside` in `depth` copies of the opening and closing text. An empty `close` gives a
// document that is never closed, and an `open` holding a key makes each dictionary the value of
// the one around it.
std::string Nested(int depth, const char* open, const char* close, const char* inside = "") {
  std::string xml = "<plist>";
  for (int i = 0; i < depth; ++i) xml += open;
  xml += inside;
  for (int i = 0; i < depth; ++i) xml += close;
  return xml + "</plist>";
}

// Deeper lists would overflow the stack of whatever walks them; a few
// hundred levels are far more than any real list uses.
TEST(PropertyList, NestingDeeperThanTheLimitIsMalformed) {
  const int deepest = kMaxMarkupDepth - 1;  // <plist> is one level
  std::string error;
  // The deepest accepted list: with the 512 levels named in the message below, <plist> and 511
  // arrays. This keeps the limit from being off by one on the strict side.
  Ref<NSObject> root =
      adopt(PropertyListCreateFromXML(Nested(deepest, "<array>", "</array>"), &error));
  ASSERT_NE(root, nullptr) << error;
  // The first text is one level over the limit, and the others are far beyond it. The unclosed one
  // must also report the depth, so the check has to act on opening tags rather than wait for the
  // end of the document.
  const std::string too_deep[] = {
      Nested(deepest + 1, "<array>", "</array>"),
      Nested(300000, "<array>", "</array>"),
      Nested(300000, "<dict><key>k</key>", "</dict>"),
      Nested(300000, "<array>", ""),  // never closed
  };
  for (const std::string& xml : too_deep) {
    root = adopt(PropertyListCreateFromXML(xml, &error));
    EXPECT_EQ(root, nullptr);
    EXPECT_NE(error.find("nest deeper than 512 levels"), std::string::npos) << error;
  }
}

TEST(PropertyList, CDataIsTextCheckedLikeAnyOther) {
  std::string error;
  // Markup characters inside CDATA are plain text, so the key is k<1>. The string's value is
  // joined from three pieces: a, the CDATA content and c.
  const Ref<NSObject> root = adopt(PropertyListCreateFromXML(
      "<plist><dict><key><![CDATA[k<1>]]></key><string>a<![CDATA[<b> & \xC3\xA9]]>c</string>"
      "<key>n</key><integer><![CDATA[42]]></integer></dict></plist>",
      &error));
  ASSERT_NE(root, nullptr) << error;
  auto* dict = static_cast<NSDictionary*>(root.get());
  auto* text = dynamic_cast<NSString*>(dict->objectForKey("k<1>"));
  ASSERT_NE(text, nullptr);
  // The literal is split before c because a hex escape takes every hex digit that follows, and c
  // is one.
  EXPECT_EQ(text->utf8(), "a<b> & \xC3\xA9" "c");
  EXPECT_EQ(static_cast<NSNumber*>(dict->objectForKey("n"))->longLongValue(), 42);
}

// GLib's parser drops what follows a NUL byte without a word, and for bad
// bytes inside CDATA it sets its error and goes on, so that a later error
// lands on top of it with a GLib warning on stderr. Both are malformed,
// said in the one error, and nothing else is printed.
TEST(PropertyList, ANulByteOrBadUTF8IsMalformedWithoutAGLibWarning) {
  using namespace std::string_literals;  // the texts hold NUL bytes
  struct BadText {
    std::string xml;
    const char* says;
  };
  // The s suffix keeps the bytes after a NUL, where a plain literal would end. Characters count
  // from 1 on each line: 7 for <plist>, 8 for <string> and 9 for the CDATA opening make 24, then a
  // is 25 and the NUL 26. In the third case the line break restarts the count, so the bad byte is
  // 8 + 9 + 1 = 18.
  const BadText cases[] = {
      {"<plist><string><![CDATA[a\0b]]></string><string>x</string></plist>"s,
       "line 1 char 26: a NUL byte"},
      {"<plist><string>a\0b</string></plist>"s, "a NUL byte"},
      {"<plist><dict><key>a</key>\n<string><![CDATA[\xFF]]></string></dict></plist>",
       "line 2 char 18: the text is not UTF-8"},
      {"<plist><string><![CDATA[\xC3]]></string><string>x</string></plist>", "not UTF-8"},
      {"<plist><string>\xED\xA0\x80</string></plist>", "not UTF-8"},  // a surrogate
  };
  for (const BadText& c : cases) {
    std::string error;
    // The capture encloses only the parse and is closed before any check runs, since GoogleTest
    // allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    const Ref<NSObject> root = adopt(PropertyListCreateFromXML(c.xml, &error));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(root, nullptr) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.says << " -> " << error;
    EXPECT_EQ(printed, "") << c.says;
  }
}

TEST(PropertyList, AnErrorQuotesOnlyAShortPrefixOfALongName) {
  std::string error;
  // A name of 1,048,576 bytes; the whole message must still stay below 300.
  const std::string name(1 << 20, 'w');
  NSObject* root = PropertyListCreateFromXML("<plist><" + name + "/></plist>", &error);
  EXPECT_EQ(root, nullptr);
  EXPECT_NE(error.find("unknown element <www"), std::string::npos) << error.substr(0, 300);
  // Bounds the complete message, not just the quoted name, so the fixed wording counts too.
  EXPECT_LT(error.size(), 300u);
}

TEST(Dictionary, LaterValuesReplaceEarlierOnesAndKeysKeepTheirOrder) {
  const Ref<NSString> a = adopt(NSString::create_with_utf8("a"));
  const Ref<NSString> b = adopt(NSString::create_with_utf8("b"));
  const Ref<NSString> a_again = adopt(NSString::create_with_utf8("a"));
  {
    // The inner scope destroys the dictionary before the reference counts are read below.
    const Ref<NSDictionary> dict = make<NSDictionary>();
    // The value comes first and the key second, so this stores b under a.
    dict->setObject(b.get(), a.get());
    dict->setObject(a.get(), b.get());
    // a_again is a different object with the same characters as a, so this replaces the value
    // under the first key instead of adding a third entry.
    dict->setObject(b.get(), a_again.get());
    EXPECT_EQ(dict->count(), 2);
    EXPECT_EQ(dict->objectForKey(a_again.get()), b.get());
    EXPECT_EQ(dict->allKeys()[0]->utf8(), "a");
    // Looking up a key in a null dictionary gives null instead of crashing.
    EXPECT_EQ(CFDictionaryGetValue(nullptr, a.get()), nullptr);
  }
  // The dictionary gave back every reference it held.
  EXPECT_EQ(a->retainCount(), 1u);
  // b served as a key once and as a value twice; a replaced value that was not released would
  // leave the count above 1.
  EXPECT_EQ(b->retainCount(), 1u);
}

// A list near the size limit with as many keys as fit: every key is found
// with its own value, the keys keep the order of the file, and a key given
// twice keeps its first place with the later value.
TEST(PropertyList, AListOfThreeHundredThousandKeysKeepsEveryOne) {
  constexpr int kKeys = 300000;
  std::string xml = "<plist><dict>";
  for (int i = 0; i < kKeys; ++i) {
    xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
  }
  xml += "<key>k7</key><integer>-7</integer></dict></plist>";
  // The text is about 12.7 million bytes. Checking the limit first keeps a size error from being
  // mistaken for lost keys.
  ASSERT_LT(xml.size(), kMaxPropertyListBytes);
  std::string error;
  Ref<NSObject> root = adopt(PropertyListCreateFromXML(xml, &error));
  auto* dict = dynamic_cast<NSDictionary*>(root.get());
  ASSERT_NE(dict, nullptr) << error;
  // The file holds 300,001 <key> elements, but the second k7 must not add an entry.
  ASSERT_EQ(dict->count(), kKeys);
  const std::vector<const NSString*> keys = dict->allKeys();
  // Mismatches are counted rather than checked one by one, so a broken lookup gives one failure
  // instead of hundreds of thousands.
  int wrong = 0;
  for (int i = 0; i < kKeys; ++i) {
    const std::string name = "k" + std::to_string(i);
    auto* value = dynamic_cast<NSNumber*>(dict->objectForKey(name));
    // The last k7 in the file replaces 7 with -7, while keys[7] must still be k7.
    const long long want = i == 7 ? -7 : i;
    if (!value || value->longLongValue() != want || keys[i]->utf8() != name) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(dict->objectForKey("k300000"), nullptr);
}

// Keys that differ only in characters outside the first plane or only in
// length are different keys; equal characters are one key.
TEST(Dictionary, KeysAreTheirWholeCharacters) {
  Ref<NSDictionary> dict = adopt(new NSDictionary());
  // The two four-byte characters are U+1F600 and U+1F601, which share their first UTF-16 unit and
  // differ only in the second. The empty string counts as a key as well.
  const char* const names[] = {"", "a", "aa", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", "a\xC3\xA9"};
  for (const char* n : names) {
    Ref<NSString> key = adopt(NSString::create_with_utf8(n));
    // Each string is its own value, so a lookup that lands on the wrong entry shows up as
    // different text.
    dict->setObject(key.get(), key.get());
  }
  EXPECT_EQ(dict->count(), 6);
  for (const char* n : names) {
    // The lookup goes by a fresh std::string, so it can succeed only by comparing characters, not
    // object addresses.
    auto* value = dynamic_cast<NSString*>(dict->objectForKey(std::string(n)));
    ASSERT_NE(value, nullptr) << n;
    EXPECT_EQ(value->utf8(), n);
  }
}

}  // namespace
