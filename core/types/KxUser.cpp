#include "KxUser.h"

namespace KxUI {
namespace Models {

KxUser::KxUser(QObject* parent) : QObject(parent) {}

}  // namespace Models
}  // namespace KxUI
