The Swindler
Nobody in the village of Hollin Bridge had ever seen a car as shiny as the one that stopped outside the post office one Monday morning in June. A tall man in a pale grey suit stepped out, smiled and introduced himself as Mr Victor Lane.
"I have wonderful news," he told the crowd that had gathered. "My company is going to build a leisure centre in the big field behind the church. There will be a swimming pool, a café and a cinema."
People could hardly believe their ears. The nearest swimming pool was twenty miles away.
"There is one more thing," Mr Lane went on. "Any family that pays fifty pounds before Friday will get free swimming for a whole year. After Friday, the offer ends."
By Wednesday, more than forty families had paid. Mr Lane gave each of them a receipt on smart blue paper and put the money in a black leather case that never left his hand.
Thirteen-year-old Maya Patel often helped in her uncle's shop after school. He sold newspapers and magazines and did printing too. On Wednesday afternoon Mr Lane came in and asked for two hundred copies of his leaflet.
While the machine was printing, Maya looked at the picture on the front. It showed a bright blue pool surrounded by palm trees. It looked familiar, and then she remembered. She had seen the same picture in one of the travel magazines on the shelf by the door. Under the photo were the words "Hotel Miramar, Majorca".
"Palm trees in Hollin Bridge?" she whispered to herself.
After Mr Lane had gone, Maya showed the magazine to her uncle. He frowned.
"That could be a careless mistake," he said slowly. "But let's ask a few questions."
First, Maya cycled up to Mrs Dodd's farm, because the field behind the church belonged to her.
"Sell my field?" laughed Mrs Dodd. "Nobody has asked me, and I wouldn't sell it anyway. My cows need it."
Next, her uncle telephoned the council. A woman there said there were no plans at all for a leisure centre in Hollin Bridge. Finally, he rang the police.
On Friday evening Mr Lane held a last meeting in the village hall. He talked about diving boards and water slides, and people clapped. Just before eight o'clock he picked up his black case and said that he had to catch a train.
He opened the door and found two police officers waiting for him outside.
"Good evening, Mr Lane," said one of them. "Or should I call you Mr Green? Or perhaps Mr Harper?"
The man's smile disappeared. The police had been looking for him for months. He had played the same trick in three other towns, using a different name each time.
Every family in Hollin Bridge got its fifty pounds back. Mrs Dodd's cows kept their field, and the nearest swimming pool was still twenty miles away. But the village held a summer party in Maya's honour, and her uncle put a new sign in his shop window: "Leaflets printed here. Facts checked for free."
