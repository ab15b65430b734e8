import Vumo.Field

ConnectionRequiredWrapper {}
