// The resource library's tables live in the other files of this folder.
namespace res {
int ResourceLibraryVersion() { return 1; }
}  // namespace res
