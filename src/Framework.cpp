// The framework library's anchor: every other source of src/ is compiled through its copy.
namespace QVGame {}
