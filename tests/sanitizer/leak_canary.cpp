// Loses one allocation on purpose. Its test passes only when LeakSanitizer reports the loss,
// so the sanitizer build shows that it checks the tests for leaks at all.
namespace {

[[gnu::noinline]] void lose() {
    static_cast<void>(new char[64]);
}

} // namespace

int main() {
    lose();
    return 0;
}
