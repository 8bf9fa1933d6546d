/*
 * Tests how the settings key gets into and out of the desktop's secret service by way of a helper
 * program. LockedKeyring plays the session bus and the service on it, on a thread of its own, and
 * AskOver starts a helper with the bus address in its environment pointing there. A question goes
 * to the helper, from there as D-Bus calls to Call and Property, and comes back as text whose
 * first character tells the outcome. Whether the keyring is locked, and whether its user dismisses
 * prompts, decides what the service answers.
 */
#include "platform/secret_store.h"

#include <atomic>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/helper_program.h"
#include "platform/secret_question.h"

namespace quellin {
namespace {

// With no bus to reach, the desktop's store is unavailable, as on a machine without a secret service; its helper
// says so, and the service's library never comes into this process.
TEST(SecretStore, TheDesktopServiceIsAskedFromAProcessOfItsOwn) {
  // The text is copied because setenv may invalidate what getenv returned. After that the pointer
  // serves just to tell whether the variable was set.
  const char* const bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string before = bus ? bus : "";
  // Set before the store is made, because a helper gets its environment when it starts.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  const auto store = SecretStore::OfDesktop();
  EXPECT_EQ(store->Load("Quellin test key"), std::nullopt);
  EXPECT_FALSE(store->Store("Quellin test key", "0123abcd"));
  // A variable that was not set is removed again, since an empty address is not the same as none.
  bus ? setenv("DBUS_SESSION_BUS_ADDRESS", before.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The maps file names the libraries loaded into this process, so the service's library would
  // show up here if it had been linked or loaded.
  EXPECT_EQ(ReadFile("/proc/self/maps").find("libsecret"), std::string::npos);
}

// A session bus with a desktop's secret service on it, holding one secret in a keyring that is locked, as a keyring
// may be when a desktop starts. Like the desktop's, the keyring shows a locked item's name but not its schema, and
// gives no secret while locked. It unlocks without asking anyone, or, for a user who dismisses its prompts, never.
class LockedKeyring {
 public:
  // Returns once the server has been started, so a helper can connect at once. The thread starts
  // in the body and not in the initialiser list, because m_thread is declared before the members
  // that Serve fills, and their initialisers would then run after it had started.
  explicit LockedKeyring(bool dismissed = false) : m_dismissed(dismissed) {
    std::promise<void> ready;
    m_thread = std::thread([this, &ready] { Serve(ready); });
    ready.get_future().wait();
  }
  // Quit goes through the loop's context to stop the loop. The join must come before the members
  // are destroyed, since Serve still uses them to clean up.
  ~LockedKeyring() {
    g_main_context_invoke(m_context, Quit, m_loop);
    m_thread.join();
  }
  // The socket lies in the keyring's own temporary folder, so two keyrings in one test do not
  // collide.
  std::string Address() const { return "unix:path=" + (m_folder.Path() / "bus").string(); }
  bool Locked() const { return m_locked; }

 private:
  // The order of the interfaces matters: Offer picks them by index, 0 for the bus up to 4 for the
  // collection. GDBus checks calls against this description, so a method missing here is refused
  // before Call sees it, and the arguments that Call unpacks have the types given here.
  static constexpr const char* kInterfaces = R"xml(<node>
    <interface name="org.freedesktop.DBus">
      <method name="Hello"><arg direction="out" type="s"/></method>
      <method name="AddMatch"><arg direction="in" type="s"/></method>
      <method name="RemoveMatch"><arg direction="in" type="s"/></method>
      <method name="GetNameOwner"><arg direction="in" type="s"/><arg direction="out" type="s"/></method>
      <method name="StartServiceByName"><arg direction="in" type="s"/><arg direction="in" type="u"/>
        <arg direction="out" type="u"/></method>
    </interface>
    <interface name="org.freedesktop.Secret.Service">
      <property name="Collections" type="ao" access="read"/>
      <method name="OpenSession"><arg direction="in" type="s"/><arg direction="in" type="v"/>
        <arg direction="out" type="v"/><arg direction="out" type="o"/></method>
      <method name="SearchItems"><arg direction="in" type="a{ss}"/><arg direction="out" type="ao"/>
        <arg direction="out" type="ao"/></method>
      <method name="Unlock"><arg direction="in" type="ao"/><arg direction="out" type="ao"/>
        <arg direction="out" type="o"/></method>
      <method name="GetSecrets"><arg direction="in" type="ao"/><arg direction="in" type="o"/>
        <arg direction="out" type="a{o(oayays)}"/></method>
    </interface>
    <interface name="org.freedesktop.Secret.Item">
      <property name="Locked" type="b" access="read"/>
      <property name="Attributes" type="a{ss}" access="read"/>
      <property name="Label" type="s" access="read"/>
      <property name="Created" type="t" access="read"/>
      <property name="Modified" type="t" access="read"/>
      <method name="GetSecret"><arg direction="in" type="o"/><arg direction="out" type="(oayays)"/></method>
    </interface>
    <interface name="org.freedesktop.Secret.Prompt">
      <method name="Prompt"><arg direction="in" type="s"/></method>
      <signal name="Completed"><arg type="b"/><arg type="v"/></signal>
    </interface>
    <interface name="org.freedesktop.Secret.Collection">
      <method name="CreateItem"><arg direction="in" type="a{sv}"/><arg direction="in" type="(oayays)"/>
        <arg direction="in" type="b"/><arg direction="out" type="o"/><arg direction="out" type="o"/></method>
    </interface>
  </node>)xml";
  static constexpr const char* kItem = "/org/freedesktop/secrets/collection/login/1";
  static constexpr const char* kPrompt = "/org/freedesktop/secrets/prompt/1";
  static constexpr const char* kSession = "/org/freedesktop/secrets/session/1";

  static gboolean Quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }

  // Body of the service's thread, which makes, runs and releases the GLib objects. The context
  // becomes the thread's default before the server is made, because GDBus delivers signals and
  // calls to the context that was the default at that time. Without this they would go to the
  // global context, which nobody runs here.
  void Serve(std::promise<void>& ready) {
    m_context = g_main_context_new();
    g_main_context_push_thread_default(m_context);
    m_loop = g_main_loop_new(m_context, false);
    m_nodes = g_dbus_node_info_new_for_xml(kInterfaces, nullptr);
    gchar* guid = g_dbus_generate_guid();
    m_server = g_dbus_server_new_sync(Address().c_str(), G_DBUS_SERVER_FLAGS_NONE, guid, nullptr, nullptr, nullptr);
    g_free(guid);
    g_signal_connect(m_server, "new-connection", G_CALLBACK(OnConnection), this);
    g_dbus_server_start(m_server);
    // By now m_context and m_loop are set, which the destructor relies on.
    ready.set_value();
    g_main_loop_run(m_loop);
    // Gives back the references that Offer took.
    for (GDBusConnection* bus : m_buses) g_object_unref(bus);
    g_dbus_server_stop(m_server);
    g_object_unref(m_server);
    g_dbus_node_info_unref(m_nodes);
    g_main_loop_unref(m_loop);
    g_main_context_pop_thread_default(m_context);
    g_main_context_unref(m_context);
  }

  static gboolean OnConnection(GDBusServer*, GDBusConnection* bus, gpointer data) {
    static_cast<LockedKeyring*>(data)->Offer(bus);
    // True claims the connection for this handler.
    return true;
  }

  // Puts the service's objects on a new connection and keeps a reference, without which the
  // connection would not outlast the signal. No bus daemon stands between the two ends, so the
  // bus's own object is offered here too, beside those of the service.
  void Offer(GDBusConnection* bus) {
    m_buses.push_back(G_DBUS_CONNECTION(g_object_ref(bus)));
    static const GDBusInterfaceVTable vtable{.method_call = Call, .get_property = Property};
    // The number is the index of the object's interface in kInterfaces.
    const std::pair<const char*, int> objects[] = {{"/org/freedesktop/DBus", 0},
                                                   {"/org/freedesktop/secrets", 1},
                                                   {kItem, 2},
                                                   {kPrompt, 3},
                                                   {"/org/freedesktop/secrets/aliases/default", 4}};
    for (const auto& [path, kind] : objects) {
      g_dbus_connection_register_object(bus, path, m_nodes->interfaces[kind], &vtable, this, nullptr, nullptr);
    }
  }

  // The result is a floating reference. A reply that it is put into takes it over, but a caller
  // that merely looks at it has to sink and release it, as Matches does.
  GVariant* Attributes(bool withSchema) const {
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    g_variant_builder_add(&attributes, "{ss}", "name", "Quellin settings key");
    if (withSchema) g_variant_builder_add(&attributes, "{ss}", "xdg:schema", "quellin.Secret");
    return g_variant_builder_end(&attributes);
  }

  // The parts are the session, the cipher's parameters, the secret and its content type. The
  // parameters are empty because the session is a plain one.
  GVariant* Secret() const {
    return g_variant_new("(o@ay@ays)", kSession, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
                         g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, m_secret.data(), m_secret.size(), 1),
                         "text/plain");
  }

  // The user dismisses the prompt: its result is empty, of the type that its call gives.
  void Dismiss(GDBusMethodInvocation* invocation) {
    // The call itself returns nothing and is answered first; the outcome follows as the Completed
    // signal.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("()"));
    const char* const none[] = {nullptr};
    // Unlock and CreateItem both hand out the same prompt, so m_creating tells which one led here:
    // a list of paths for the first, a single path for the second.
    GVariant* result = m_creating ? g_variant_new_object_path("/") : g_variant_new_objv(none, -1);
    GDBusMessage* completed = g_dbus_message_new_signal(kPrompt, "org.freedesktop.Secret.Prompt", "Completed");
    // A bus daemon would fill in the sender. Here it is set by hand to the name that GetNameOwner
    // gives, as a listener that filters by sender would otherwise miss the signal.
    g_dbus_message_set_sender(completed, ":1.0");
    // The true says that the prompt was dismissed.
    g_dbus_message_set_body(completed, g_variant_new("(bv)", true, result));
    g_dbus_connection_send_message(g_dbus_method_invocation_get_connection(invocation), completed,
                                   G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(completed);
  }

  // The locked item matches a search only for attributes that it shows.
  bool Matches(GVariant* asked) const {
    // While locked, the shown attributes lack the schema. A search by name alone then matches, but
    // one that also gives xdg:schema finds nothing until the keyring is unlocked.
    GVariant* shown = Attributes(!m_locked);
    GVariantIter iterator;
    g_variant_iter_init(&iterator, asked);
    const gchar *key, *value;
    bool all = true;
    while (g_variant_iter_next(&iterator, "{&s&s}", &key, &value)) {
      const gchar* has = nullptr;
      // The lookup comes before the comparison, so a missing attribute ends the check and the null
      // in has is not compared.
      all = all && g_variant_lookup(shown, key, "&s", &has) && g_str_equal(has, value);
    }
    // Nothing has taken over the floating variant, so it is sunk and released here.
    g_variant_unref(g_variant_ref_sink(shown));
    return all;
  }

  // Answers the calls to the five objects. The method's name alone chooses the branch, which works
  // because no two interfaces above share a method name. An invocation may be answered just once,
  // so the branches that answer it themselves return at once, and the others leave a reply for the
  // last line.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<LockedKeyring*>(data);
    const std::string_view name = method;
    const char* const none[] = {nullptr};
    const char* const item[] = {kItem, nullptr};
    GVariant* reply = nullptr;
    if (name == "Hello") reply = g_variant_new("(s)", ":1.1");
    if (name == "AddMatch" || name == "RemoveMatch") reply = g_variant_new("()");
    if (name == "GetNameOwner") reply = g_variant_new("(s)", ":1.0");
    // In D-Bus, 2 says that the service is already running.
    if (name == "StartServiceByName") reply = g_variant_new("(u)", 2);
    if (name == "OpenSession") {
      const gchar* algorithm = nullptr;
      g_variant_get(parameters, "(&sv)", &algorithm, nullptr);
      // A client may first propose an encrypted session. NotSupported tells it to fall back to
      // plain, which lets Secret hand out its bytes without a cipher.
      if (!g_str_equal(algorithm, "plain")) {
        return g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NotSupported",
                                                          "plain only");
      }
      reply = g_variant_new("(vo)", g_variant_new_string(""), kSession);
    }
    if (name == "SearchItems") {
      GVariant* asked = g_variant_get_child_value(parameters, 0);
      const bool found = self->Matches(asked);
      g_variant_unref(asked);
      // The first list is for unlocked items and the second for locked ones, so a match goes into
      // one of them and the other stays empty.
      reply = g_variant_new("(^ao^ao)", found && !self->m_locked ? item : none, found && self->m_locked ? item : none);
    }
    if (name == "Unlock") {
      self->m_creating = false;
      // The keyring stays locked just for a user who dismisses prompts. The reply then has no item
      // but a prompt to show; otherwise it has the item, and "/" means that no prompt is needed.
      self->m_locked = self->m_locked && self->m_dismissed;
      reply = self->m_locked ? g_variant_new("(^aoo)", none, kPrompt) : g_variant_new("(^aoo)", item, "/");
    }
    if (name == "Prompt") return self->Dismiss(invocation);
    if (name == "CreateItem") {
      self->m_creating = true;
      // Creating an item unlocks by the same rule as Unlock. If the keyring stays locked, the
      // secret that came with the call is not kept.
      self->m_locked = self->m_locked && self->m_dismissed;
      if (!self->m_locked) {
        // The second argument is the secret's structure, and its third part holds the bytes. They
        // belong to the variant, so they are copied into m_secret before it is released.
        GVariant* given = g_variant_get_child_value(parameters, 1);
        GVariant* secret = g_variant_get_child_value(given, 2);
        gsize size = 0;
        const auto* bytes = static_cast<const char*>(g_variant_get_fixed_array(secret, &size, 1));
        self->m_secret.assign(bytes, size);
        g_variant_unref(secret);
        g_variant_unref(given);
      }
      reply = self->m_locked ? g_variant_new("(oo)", "/", kPrompt) : g_variant_new("(oo)", kItem, "/");
    }
    // A locked item makes GetSecret fail, while GetSecrets succeeds and leaves the item out. This
    // has to be settled before the reply further down is built.
    if (name == "GetSecret" && self->m_locked) {
      return g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.Secret.Error.IsLocked",
                                                        "the keyring is locked");
    }
    if (name == "GetSecrets") {
      GVariantBuilder secrets;
      g_variant_builder_init(&secrets, G_VARIANT_TYPE("a{o(oayays)}"));
      if (!self->m_locked) g_variant_builder_add(&secrets, "{o@(oayays)}", kItem, self->Secret());
      reply = g_variant_new("(a{o(oayays)})", &secrets);
    }
    if (name == "GetSecret") reply = g_variant_new("(@(oayays))", self->Secret());
    g_dbus_method_invocation_return_value(invocation, reply);
  }

  // Answers with the state at the time of the question, so Locked and Attributes change once the
  // keyring is unlocked.
  static GVariant* Property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
                            gpointer data) {
    auto* self = static_cast<LockedKeyring*>(data);
    const std::string_view name = property;
    const char* const collections[] = {"/org/freedesktop/secrets/collection/login", nullptr};
    if (name == "Collections") return g_variant_new_objv(collections, -1);
    if (name == "Locked") return g_variant_new_boolean(self->m_locked);
    if (name == "Attributes") return self->Attributes(!self->m_locked);
    if (name == "Label") return g_variant_new_string("Quellin settings key");
    // Left for Created and Modified, the two properties not named above.
    return g_variant_new_uint64(0);
  }

  TemporaryFolder m_folder;
  std::thread m_thread;
  GMainContext* m_context = nullptr;
  GMainLoop* m_loop = nullptr;
  GDBusNodeInfo* m_nodes = nullptr;
  GDBusServer* m_server = nullptr;
  std::vector<GDBusConnection*> m_buses;
  // Atomic because a test reads it through Locked while the service's thread may change it.
  std::atomic<bool> m_locked = true;
  const bool m_dismissed;
  // What the service's thread alone touches.
  bool m_creating = false;
  std::string m_secret = "0123abcd";
};

// Each question's answer from a fresh helper that reaches the desktop over the keyring's bus.
std::vector<std::string> AskOver(const LockedKeyring& keyring, const std::vector<std::string>& questions) {
  const char* const bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string before = bus ? bus : "";
  // Must come before the helper starts, as a child process gets a copy of the environment at that
  // time.
  setenv("DBUS_SESSION_BUS_ADDRESS", keyring.Address().c_str(), 1);
  HelperProgram service("quellin-secrets");
  std::vector<std::string> answers;
  // One helper takes the questions in order, so a load can follow the store that it depends on.
  for (const std::string& question : questions) answers.push_back(service.Ask(question));
  bus ? setenv("DBUS_SESSION_BUS_ADDRESS", before.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
  return answers;
}

// The settings key in a locked keyring is found and unlocked, not missed: missed, a new key would replace it and
// everything sealed with the old one would be lost.
TEST(SecretStore, AKeyInALockedKeyringIsFound) {
  const LockedKeyring keyring;
  // The answer is the mark for a found secret followed directly by the secret.
  EXPECT_EQ(AskOver(keyring, {AskToLoad("Quellin settings key")}),
            std::vector<std::string>{std::string(1, kSecretFound) + "0123abcd"});
  // Shows that the helper really unlocked the keyring to get at the key.
  EXPECT_FALSE(keyring.Locked());
}

// Where the user dismisses the prompts, the keyring gives no key and takes none, and the helper says so: a store
// taken for done would have the client seal with a key that no later start finds. A store that the keyring took is
// found again.
TEST(SecretStore, AStoreIntoAKeyringThatStaysLockedIsNotTakenForDone) {
  const LockedKeyring dismissed(true);
  const std::vector<std::string> refused =
      AskOver(dismissed, {AskToLoad("Quellin settings key"), AskToStore("Quellin settings key", "4567ef")});
  // The mark is followed by further text here, so just the start is compared. The refused store
  // below is answered by its mark alone.
  EXPECT_TRUE(refused[0].starts_with(kSecretServiceUnavailable)) << refused[0];
  EXPECT_EQ(refused[1], std::string(1, kNoSecret));
  EXPECT_TRUE(dismissed.Locked());

  // A new keyring is locked and holds 0123abcd, so an answer of 4567ef can come from nothing but
  // the store before it.
  const LockedKeyring keyring;
  // The outer parentheses around the expected list keep its commas from splitting the macro's
  // arguments.
  EXPECT_EQ(AskOver(keyring, {AskToStore("Quellin settings key", "4567ef"), AskToLoad("Quellin settings key")}),
            (std::vector<std::string>{std::string(1, kSecretFound), std::string(1, kSecretFound) + "4567ef"}));
}

TEST(SecretStore, AQuestionToStoreKeepsItsNameAndSecretApart) {
  // The space in the name and the equals sign and line break in the secret would show a format
  // that splits at such characters.
  const std::string asked = AskToStore("settings key", "s3cr=t\n");
  const auto question = ReadSecretQuestion(asked);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->kind, kStoreSecret);
  EXPECT_EQ(question->name, "settings key");
  EXPECT_EQ(question->secret, "s3cr=t\n");
  EXPECT_EQ(ReadSecretQuestion(AskToLoad("settings key"))->name, "settings key");
  // What is no complete question must give no result, not one that is half filled.
  for (const std::string_view garbage : {std::string_view(""), std::string_view("Sno end"), std::string_view("X")}) {
    EXPECT_FALSE(ReadSecretQuestion(garbage)) << garbage;
  }
}

}  // namespace
}  // namespace quellin
